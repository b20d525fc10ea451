#include "scenes/puzzles/Puzzle13.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle13Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

// The board has already taken Zoom36 off the history, so play goes on in Zoom35.
Task<void> Puzzle13Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle13(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
