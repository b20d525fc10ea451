#include "scenes/puzzles/Puzzle15.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle15Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

// The last puzzle ends the game instead, so this only serves a direct call.
Task<void> Puzzle15Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle15(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
