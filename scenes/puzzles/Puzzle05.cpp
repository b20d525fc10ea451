/*
 * Saves puzzle 5 as solved once the shared opening steps finish, then goes back; Spot02's West
 * view reads that flag.
 */
#include "scenes/puzzles/Puzzle05.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle05Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle05(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle05Registration() { return RegisterScene<Puzzle05, Puzzle05Transition>(); }

}  // namespace larkspur
