#include "scenes/zooms/Zoom28.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle08.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle08, {156, 326, 193, 97}},
    {S::Zoom28, {203, 175, 109, 114}},
};
}  // namespace

Zoom28::Zoom28() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom28::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle08()) {
        images.push_back(Images::Zoom28A);
        if (data.GetTrump()) images.push_back(Images::Zoom28B);
    }
    return images;
}

std::vector<DirectionalState> Zoom28::GetTransitableStates() {
    const auto& data = Data();
    // First the puzzle, then the item it reveals, then nothing.
    if (!data.SolvedPuzzle08()) return {{Direction::None, States::Puzzle08}};
    if (!data.GetTrump()) return {{Direction::None, States::Zoom28}};
    return {};
}

Task<void> Zoom28Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom28, Puzzle08>(direction, nextState);
}

Task<void> Zoom28Transition::ToZoom28Async(DirectionalState direction, Zoom28& nextState) {
    if (!Data().GetTrump()) Model().AddItem(Item::Trump);
    co_await TransitionBase::ToZoom28Async(direction, nextState);
}

}  // namespace larkspur
