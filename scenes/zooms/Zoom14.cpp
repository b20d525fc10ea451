#include "scenes/zooms/Zoom14.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle15.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle15, 0, {15, 52, 480, 445}},
};
}  // namespace

Zoom14::Zoom14() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom14::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().RunMouse()) images.push_back(Images::Zoom14A);
    return images;
}

std::vector<DirectionalState> Zoom14::GetTransitableStates() {
    // The board stays open after it is solved.
    return {{Direction::None, States::Puzzle15}};
}

Task<void> Zoom14Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Puzzle15>(direction, nextState);
}

}  // namespace larkspur
