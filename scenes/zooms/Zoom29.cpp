#include "scenes/zooms/Zoom29.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom30.h"
#include "scenes/zooms/Zoom31.h"
#include "scenes/zooms/Zoom32.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom30, {126, 128, 270, 106}},
    {S::Zoom31, {0, 230, 258, 243}},
    {S::Zoom32, {258, 240, 255, 229}},
};
}  // namespace

Zoom29::Zoom29() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom29::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // One picture covers both side puzzles together, so only one of A, B, C shows.
    if (data.SolvedPuzzle05() && data.SolvedPuzzle07()) {
        images.push_back(Images::Zoom29C);
    } else if (data.SolvedPuzzle05()) {
        images.push_back(Images::Zoom29A);
    } else if (data.SolvedPuzzle07()) {
        images.push_back(Images::Zoom29B);
    }
    if (data.SolvedPuzzle14()) images.push_back(Images::Zoom29D);
    return images;
}

std::vector<DirectionalState> Zoom29::GetTransitableStates() {
    // Zoom30 first: it wins the thin strip where it overlaps Zoom31.
    return {{Direction::None, States::Zoom30}, {Direction::None, States::Zoom31}, {Direction::None, States::Zoom32}};
}

Task<void> Zoom29Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom30, Zoom31, Zoom32>(direction, nextState);
}

Task<void> Zoom29Transition::ToZoom31Async(DirectionalState direction, Zoom31& nextState) {
    // Every visit starts the counting taps afresh.
    nextState.SetIndex(0);
    co_await TransitionBase::ToZoom31Async(direction, nextState);
}

}  // namespace larkspur
