/*
 * Puts the Zoom06 close-up on both histories, as a pair, before Puzzle02 is reported solved.
 */
#include "puzzles/SwitchBoards.h"

#include "save/DataModel.h"

namespace larkspur {

void Puzzle02View::OnBeforeSolved() {
    Data().StateHistories().push_back(State::Zoom06);
    Data().DirectionHistories().push_back(Direction::None);
}

}  // namespace larkspur
