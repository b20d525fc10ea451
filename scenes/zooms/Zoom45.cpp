#include "scenes/zooms/Zoom45.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle11.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle11, {204, 180, 124, 144}},
    {S::Zoom45, {220, 245, 84, 87}},
};
}  // namespace

Zoom45::Zoom45() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom45::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle11()) {
        images.push_back(Images::Zoom45A);
        if (data.GetClub()) images.push_back(Images::Zoom45B);
    }
    return images;
}

std::vector<DirectionalState> Zoom45::GetTransitableStates() {
    const auto& data = Data();
    // First the puzzle, then the item it reveals, then nothing.
    if (!data.SolvedPuzzle11()) return {{Direction::None, States::Puzzle11}};
    if (!data.GetClub()) return {{Direction::None, States::Zoom45}};
    return {};
}

Task<void> Zoom45Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom45, Puzzle11>(direction, nextState);
}

Task<void> Zoom45Transition::ToZoom45Async(DirectionalState direction, Zoom45& nextState) {
    if (!Data().GetClub()) Model().AddItem(Item::Club);
    co_await TransitionBase::ToZoom45Async(direction, nextState);
}

}  // namespace larkspur
