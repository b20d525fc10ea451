/*
 * Leads to puzzle 6 while it is unsolved and lays Zoom17A over the base image afterwards. Target
 * and picture read the same flag, so both switch on the one change.
 */
#include "scenes/zooms/Zoom17.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom17> kTargets[] = {
    {S::Puzzle06, {162, 206, 201, 163}, [](const DataModel& data) { return !data.SolvedPuzzle06(); }, ChangeScene},
};
}  // namespace

Zoom17::Zoom17() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom17::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle06()) images.push_back(Images::Zoom17A);
    return images;
}

SceneRegistration Zoom17Registration() { return RegisterScene<Zoom17, Zoom17Transition>(); }

}  // namespace larkspur
