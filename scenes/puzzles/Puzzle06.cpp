#include "scenes/puzzles/Puzzle06.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle06Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

Task<void> Puzzle06Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle06(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
