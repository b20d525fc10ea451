#include "scenes/puzzles/Puzzle04.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The dial runs its own solved sequence, so this only serves a direct call.
Task<void> Puzzle04Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle04(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle04Registration() { return RegisterScene<Puzzle04, Puzzle04Transition>(); }

}  // namespace larkspur
