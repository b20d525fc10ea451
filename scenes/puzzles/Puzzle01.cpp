/*
 * Runs puzzle 01's ending once solved, and registers its scene.
 */
#include "scenes/puzzles/Puzzle01.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle01Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    // Set before GoBack, so whatever the return runs already reads the puzzle as solved.
    Data().SetSolvedPuzzle01(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle01Registration() { return RegisterScene<Puzzle01, Puzzle01Transition>(); }

}  // namespace larkspur
