/*
 * Stores puzzle 8's solved flag ahead of the step back, so a view built afterwards, such as Spot02
 * facing East, includes its overlay.
 */
#include "scenes/puzzles/Puzzle08.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle08Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle08(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle08Registration() { return RegisterScene<Puzzle08, Puzzle08Transition>(); }

}  // namespace larkspur
