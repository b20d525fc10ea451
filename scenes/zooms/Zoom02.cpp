#include "scenes/zooms/Zoom02.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle03.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle03, 0, {90, 193, 142, 134}},
    {S::Zoom02, 0, {203, 212, 97, 127}},
};
}  // namespace

Zoom02::Zoom02() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom02::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle03()) images.push_back(Images::Zoom02A);
    if (data.GetHourHand()) images.push_back(Images::Zoom02B);
    return images;
}

std::vector<DirectionalState> Zoom02::GetTransitableStates() {
    const auto& data = Data();
    if (!data.SolvedPuzzle03()) return {{D::None, States::Puzzle03}};
    if (!data.GetHourHand()) return {{D::None, States::Zoom02, 0}};  // the hour hand, to pick up
    return {};
}

Task<void> Zoom02Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom02, Puzzle03>(direction, nextState);
}

Task<void> Zoom02Transition::ToZoom02Async(DirectionalState direction, Zoom02& nextState) {
    if (!Data().GetHourHand()) Model().AddItem(Item::HourHand);
    co_await TransitionBase::ToZoom02Async(direction, nextState);
}

}  // namespace larkspur
