/*
 * Offers puzzle 1 until it is solved and then shows Zoom09A instead, both decided by
 * SolvedPuzzle01.
 */
#include "scenes/zooms/Zoom09.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// Once the flag is set the only entry fails its test, which leaves nothing to tap.
constexpr SceneTarget<Zoom09> kTargets[] = {
    {S::Puzzle01, {101, 318, 313, 195}, [](const DataModel& data) { return !data.SolvedPuzzle01(); }, ChangeScene},
};
}  // namespace

Zoom09::Zoom09() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom09::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle01()) images.push_back(Images::Zoom09A);
    return images;
}

SceneRegistration Zoom09Registration() { return RegisterScene<Zoom09, Zoom09Transition>(); }

}  // namespace larkspur
