#include "scenes/puzzles/Puzzle13.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The board has already taken Zoom36 off the history, so play goes on in Zoom35.
Task<void> Puzzle13Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle13(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle13Registration() { return RegisterScene<Puzzle13, Puzzle13Transition>(); }

}  // namespace larkspur
