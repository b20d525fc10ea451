#include "scenes/puzzles/Puzzle05.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle05Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

Task<void> Puzzle05Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle05(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
