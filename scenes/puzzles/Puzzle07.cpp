/*
 * Sets the puzzle 7 flag before going back; together with puzzle 5's flag it picks which overlay
 * Spot02 shows facing West.
 */
#include "scenes/puzzles/Puzzle07.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle07Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle07(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle07Registration() { return RegisterScene<Puzzle07, Puzzle07Transition>(); }

}  // namespace larkspur
