/*
 * Records puzzle 3 as solved before going back, so that Zoom02 can offer the hour hand in place of
 * the puzzle.
 */
#include "scenes/puzzles/Puzzle03.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle03Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle03(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle03Registration() { return RegisterScene<Puzzle03, Puzzle03Transition>(); }

}  // namespace larkspur
