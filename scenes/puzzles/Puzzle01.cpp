#include "scenes/puzzles/Puzzle01.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle01Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

Task<void> Puzzle01Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle01(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
