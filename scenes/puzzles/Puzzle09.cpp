/*
 * Records puzzle 9 as solved, then goes back; the flag is one of four that Spot02 counts to choose
 * a North overlay.
 */
#include "scenes/puzzles/Puzzle09.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle09Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle09(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle09Registration() { return RegisterScene<Puzzle09, Puzzle09Transition>(); }

}  // namespace larkspur
