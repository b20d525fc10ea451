#include "scenes/zooms/Zoom37.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom38.h"
#include "scenes/zooms/Zoom39.h"
#include "scenes/zooms/Zoom40.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom38, {163, 117, 186, 193}},
    {S::Zoom39, {10, 308, 248, 181}},
    {S::Zoom40, {257, 309, 256, 187}},
};
}  // namespace

Zoom37::Zoom37() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom37::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle09()) images.push_back(Images::Zoom37A);
    if (data.SolvedPuzzle10()) images.push_back(Images::Zoom37B);
    return images;
}

std::vector<DirectionalState> Zoom37::GetTransitableStates() {
    // The rectangles touch along their edges; the earlier one wins there.
    return {{Direction::None, States::Zoom38}, {Direction::None, States::Zoom39}, {Direction::None, States::Zoom40}};
}

Task<void> Zoom37Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom38, Zoom39, Zoom40>(direction, nextState);
}

Task<void> Zoom37Transition::ToZoom38Async(DirectionalState direction, Zoom38& nextState) {
    // Every visit starts the counting taps afresh.
    nextState.SetIndex(0);
    co_await TransitionBase::ToZoom38Async(direction, nextState);
}

}  // namespace larkspur
