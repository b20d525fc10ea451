// When the frame loop runs its next frame. On the real clock it runs at most one frame a 60th of
// a second while anything moves or waits to be drawn, and otherwise sleeps on the event queue
// until input or the next timed wait, and at most a second. On the virtual clock (--fast)
// frames follow each other at once while anything moves; with nothing moving, or between
// automation commands, the clock stands still until something comes.
#pragma once

#include <cstdint>
#include <optional>

namespace larkspur {

struct PacingInput {
    bool virtualClock = false;
    bool automation = false;
    bool commandWaiting = false;  // an automation command runs, or a line is waiting to be read
    // The game has work for the next frame (a wait due, a tween, an SDK event), something to
    // draw, or a capture waits for its frame.
    bool busy = false;
    int64_t nextWakeUs = -1;         // the next timed wait the game reports, -1 for none
    int64_t sinceFrameStartUs = 0;   // real time since the last frame began
    std::optional<int64_t> screenshotInMs;  // --screenshot: game time left until it is taken
    // The start-up's first moments, when nothing is drawn (see kQuietStartMs): its frames
    // wait for nothing on the screen, so they follow each other at once.
    bool quietStart = false;
};

struct FramePacing {
    static constexpr int64_t kFrameUs = 16'667;
    // Every timed wait is reported, so this is only a safety net: a still page with nothing due
    // wakes no more often than this.
    static constexpr int kIdleLookMs = 1000;
    // Until the first page is asked for, and for at most this long, the start-up draws nothing:
    // the screen goes from the system's launch picture (or an empty window) straight to the
    // first page, instead of flashing the loading indicator for a start-up shorter than this.
    static constexpr int kQuietStartMs = 500;

    // How long to sleep on the event queue before the next frame: 0 none, -1 until an event.
    static int SleepMs(const PacingInput& in);
};

}  // namespace larkspur
