#include "scenes/puzzles/Puzzle02.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The scene offers no targets: the dispatch list is empty and no target changes the scene.
Task<void> Puzzle02Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

// The board has already put Zoom06 on the history, so play goes on there, one step past Zoom05.
Task<void> Puzzle02Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle02(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

}  // namespace larkspur
