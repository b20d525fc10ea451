/*
 * Offers the carrot while GetCarrot is false and adds it to the inventory when its target is
 * tapped. The picture follows puzzle 2 and that same flag.
 */
#include "scenes/zooms/Zoom06.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom06> kTargets[] = {
    // The carrot, until it is taken.
    {S::Zoom06, {78, 290, 342, 132}, [](const DataModel& data) { return !data.GetCarrot(); },
     Step<&Zoom06Transition::ToZoom06Async>},
};
}  // namespace

Zoom06::Zoom06() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom06::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle02()) images.push_back(Images::Zoom06A);
    if (data.GetCarrot()) images.push_back(Images::Zoom06B);
    return images;
}

Task<void> Zoom06Transition::ToZoom06Async(DirectionalState direction, Zoom06& nextState) {
    // The flag is tested again here, so a step that runs with GetCarrot already set adds no second
    // carrot. The base transition follows either way.
    if (!Data().GetCarrot()) Model().AddItem(Item::Carrot);
    co_await TransitionBase::ToZoom06Async(direction, nextState);
}

SceneRegistration Zoom06Registration() { return RegisterScene<Zoom06, Zoom06Transition>(); }

}  // namespace larkspur
