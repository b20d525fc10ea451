/*
 * Saves puzzle 14 as solved before going back, which lets Spot02's West view add an overlay that
 * depends on no other puzzle.
 */
#include "scenes/puzzles/Puzzle14.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle14Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle14(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle14Registration() { return RegisterScene<Puzzle14, Puzzle14Transition>(); }

}  // namespace larkspur
