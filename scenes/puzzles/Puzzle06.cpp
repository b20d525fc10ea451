/*
 * Marks puzzle 6 solved and goes back between the shared opening and closing steps; the flag adds
 * an overlay to Spot02's North view.
 */
#include "scenes/puzzles/Puzzle06.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle06Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle06(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle06Registration() { return RegisterScene<Puzzle06, Puzzle06Transition>(); }

}  // namespace larkspur
