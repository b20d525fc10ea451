/*
 * Sets puzzle 11's flag, goes back and then awaits the shared closing steps, which therefore start
 * with the flag already set.
 */
#include "scenes/puzzles/Puzzle11.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle11Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle11(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle11Registration() { return RegisterScene<Puzzle11, Puzzle11Transition>(); }

}  // namespace larkspur
