#include "scenes/zooms/Zoom40.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle10.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle10, {166, 182, 165, 137}},
    {S::Zoom40, {205, 236, 109, 89}},
};
}  // namespace

Zoom40::Zoom40() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom40::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle10()) {
        images.push_back(Images::Zoom40A);
        if (data.GetSword()) images.push_back(Images::Zoom40B);
    }
    return images;
}

std::vector<DirectionalState> Zoom40::GetTransitableStates() {
    const auto& data = Data();
    // First the puzzle, then the item it reveals, then nothing.
    if (!data.SolvedPuzzle10()) return {{Direction::None, States::Puzzle10}};
    if (!data.GetSword()) return {{Direction::None, States::Zoom40}};
    return {};
}

Task<void> Zoom40Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom40, Puzzle10>(direction, nextState);
}

Task<void> Zoom40Transition::ToZoom40Async(DirectionalState direction, Zoom40& nextState) {
    if (!Data().GetSword()) Model().AddItem(Item::Sword);
    co_await TransitionBase::ToZoom40Async(direction, nextState);
}

}  // namespace larkspur
