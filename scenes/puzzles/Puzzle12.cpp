/*
 * Marks puzzle 12 solved before leaving it; with puzzles 9 to 11 also solved, Spot02's North count
 * reaches its highest value, 4.
 */
#include "scenes/puzzles/Puzzle12.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Task<void> Puzzle12Transition::SolvedAsync() {
    co_await PreSolvedAsync();
    Data().SetSolvedPuzzle12(true);
    Model().GoBack(true);
    co_await PostSolvedAsync();
}

SceneRegistration Puzzle12Registration() { return RegisterScene<Puzzle12, Puzzle12Transition>(); }

}  // namespace larkspur
