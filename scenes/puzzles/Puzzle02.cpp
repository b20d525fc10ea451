#include "scenes/puzzles/Puzzle02.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The board has already put Zoom06 on the history, so play goes on there, one step past Zoom05.
Task<void> Puzzle02Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle02(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle02Registration() { return RegisterScene<Puzzle02, Puzzle02Transition>(); }

}  // namespace larkspur
