#include "scenes/puzzles/Puzzle11.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle11Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

Task<void> Puzzle11Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle11(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
