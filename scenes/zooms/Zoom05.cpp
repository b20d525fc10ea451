/*
 * Offers puzzle 2 or Zoom06 from one rectangle, depending on whether the puzzle is solved, and
 * builds the picture from the saved flags.
 */
#include "scenes/zooms/Zoom05.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// Puzzle 2 and, once it is solved, what it opened share one rectangle.
constexpr SceneTarget<Zoom05> kTargets[] = {
    {S::Puzzle02, {74, 314, 182, 133}, [](const DataModel& data) { return !data.SolvedPuzzle02(); }, ChangeScene},
    {S::Zoom06, {74, 314, 182, 133}, [](const DataModel& data) { return data.SolvedPuzzle02(); }, ChangeScene},
    {S::Zoom07, {260, 67, 196, 280}, Always, ChangeScene},
};
}  // namespace

Zoom05::Zoom05() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom05::GetImages() {
    auto& data = Data();
    data.SetSeeHeart(true);
    std::vector<StateImage> images{GetBaseImage()};
    // The two tests are independent, not a chain: with puzzle 2 solved and the carrot taken, the
    // list is the base image, Zoom05A, Zoom05B, in that order.
    if (data.SolvedPuzzle02()) images.push_back(Images::Zoom05A);
    if (data.GetCarrot()) images.push_back(Images::Zoom05B);
    return images;
}

SceneRegistration Zoom05Registration() { return RegisterScene<Zoom05, Zoom05Transition>(); }

}  // namespace larkspur
