/*
 * Opens puzzle 14 until it is solved and layers one overlay for each of three solved puzzles.
 */
#include "scenes/zooms/Zoom30.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom30> kTargets[] = {
    {S::Puzzle14, {89, 176, 130, 125}, [](const DataModel& data) { return !data.SolvedPuzzle14(); }, ChangeScene},
};
}  // namespace

Zoom30::Zoom30() { UseTargets(kTargets); }

std::vector<StateImage> Zoom30::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // The three checks are independent, unlike Zoom29's combined picture. With 5 and 7 solved but
    // not 14, the list is base, A, B.
    if (data.SolvedPuzzle14()) images.push_back(Images::Zoom30C);
    if (data.SolvedPuzzle05()) images.push_back(Images::Zoom30A);
    if (data.SolvedPuzzle07()) images.push_back(Images::Zoom30B);
    return images;
}

SceneRegistration Zoom30Registration() { return RegisterScene<Zoom30, Zoom30Transition>(); }

}  // namespace larkspur
