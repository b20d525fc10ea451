#include "scenes/puzzles/Puzzle15.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The last puzzle ends the game instead, so this only serves a direct call.
Task<void> Puzzle15Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle15(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle15Registration() { return RegisterScene<Puzzle15, Puzzle15Transition>(); }

}  // namespace larkspur
