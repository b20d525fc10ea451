#include "scenes/puzzles/Puzzle04.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle04Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

// The dial runs its own solved sequence, so this only serves a direct call.
Task<void> Puzzle04Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle04(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
