#include "scenes/zooms/Zoom46.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle12.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle12, {176, 185, 160, 137}},
    {S::Zoom46, {205, 242, 97, 103}},
};
}  // namespace

Zoom46::Zoom46() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom46::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle12()) {
        images.push_back(Images::Zoom46A);
        if (data.GetGrail()) images.push_back(Images::Zoom46B);
    }
    return images;
}

std::vector<DirectionalState> Zoom46::GetTransitableStates() {
    const auto& data = Data();
    // First the puzzle, then the item it reveals, then nothing.
    if (!data.SolvedPuzzle12()) return {{Direction::None, States::Puzzle12}};
    if (!data.GetGrail()) return {{Direction::None, States::Zoom46}};
    return {};
}

Task<void> Zoom46Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom46, Puzzle12>(direction, nextState);
}

Task<void> Zoom46Transition::ToZoom46Async(DirectionalState direction, Zoom46& nextState) {
    if (!Data().GetGrail()) Model().AddItem(Item::Grail);
    co_await TransitionBase::ToZoom46Async(direction, nextState);
}

}  // namespace larkspur
