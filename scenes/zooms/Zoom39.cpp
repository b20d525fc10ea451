#include "scenes/zooms/Zoom39.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle09.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle09, {181, 182, 171, 135}},
    {S::Zoom39, {212, 218, 106, 94}},
};
}  // namespace

Zoom39::Zoom39() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom39::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle09()) {
        images.push_back(Images::Zoom39A);
        if (data.GetCoin()) images.push_back(Images::Zoom39B);
    }
    return images;
}

std::vector<DirectionalState> Zoom39::GetTransitableStates() {
    const auto& data = Data();
    // First the puzzle, then the item it reveals, then nothing.
    if (!data.SolvedPuzzle09()) return {{Direction::None, States::Puzzle09}};
    if (!data.GetCoin()) return {{Direction::None, States::Zoom39}};
    return {};
}

Task<void> Zoom39Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom39, Puzzle09>(direction, nextState);
}

Task<void> Zoom39Transition::ToZoom39Async(DirectionalState direction, Zoom39& nextState) {
    if (!Data().GetCoin()) Model().AddItem(Item::Coin);
    co_await TransitionBase::ToZoom39Async(direction, nextState);
}

}  // namespace larkspur
