/*
 * Waits for the shared opening steps, saves puzzle 10 as solved and goes back; Spot02 counts this
 * flag towards its North overlay.
 */
#include "scenes/puzzles/Puzzle10.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle10Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle10(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle10Registration() { return RegisterScene<Puzzle10, Puzzle10Transition>(); }

}  // namespace larkspur
