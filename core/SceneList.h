// Every scene of the room, in State order. One node class and one handler class exist per entry.
#pragma once

#define LARKSPUR_SCENES(X) \
    X(Spot01) X(Spot02) X(Spot03) X(Zoom01) X(Zoom02) X(Zoom03) X(Zoom04) X(Zoom05) \
    X(Zoom06) X(Zoom07) X(Zoom08) X(Zoom09) X(Zoom10) X(Zoom11) X(Zoom12) X(Zoom13) \
    X(Zoom14) X(Zoom15) X(Zoom16) X(Zoom17) X(Zoom18) X(Zoom19) X(Zoom20) X(Zoom21) \
    X(Zoom22) X(Zoom23) X(Zoom24) X(Zoom25) X(Zoom26) X(Zoom27) X(Zoom28) X(Zoom29) \
    X(Zoom30) X(Zoom31) X(Zoom32) X(Zoom33) X(Zoom34) X(Zoom35) X(Zoom36) X(Zoom37) \
    X(Zoom38) X(Zoom39) X(Zoom40) X(Zoom41) X(Zoom42) X(Zoom43) X(Zoom44) X(Zoom45) \
    X(Zoom46) X(Zoom47) X(Zoom48) X(Zoom49) X(Zoom50) X(Zoom51) X(Zoom52) X(Puzzle01) \
    X(Puzzle02) X(Puzzle03) X(Puzzle04) X(Puzzle05) X(Puzzle06) X(Puzzle07) X(Puzzle08) X(Puzzle09) \
    X(Puzzle10) X(Puzzle11) X(Puzzle12) X(Puzzle13) X(Puzzle14) X(Puzzle15)
