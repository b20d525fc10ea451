#include "scenes/puzzles/Puzzle08.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle08Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

Task<void> Puzzle08Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle08(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
