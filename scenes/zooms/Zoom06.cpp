#include "scenes/zooms/Zoom06.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom06, 0, {78, 290, 342, 132}},
};
}  // namespace

Zoom06::Zoom06() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom06::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle02()) images.push_back(Images::Zoom06A);
    if (data.GetCarrot()) images.push_back(Images::Zoom06B);
    return images;
}

std::vector<DirectionalState> Zoom06::GetTransitableStates() {
    if (Data().GetCarrot()) return {};
    return {{D::None, States::Zoom06, 0}};  // the carrot
}

Task<void> Zoom06Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom06>(direction, nextState);
}

Task<void> Zoom06Transition::ToZoom06Async(DirectionalState direction, Zoom06& nextState) {
    if (!Data().GetCarrot()) Model().AddItem(Item::Carrot);
    co_await TransitionBase::ToZoom06Async(direction, nextState);
}

}  // namespace larkspur
