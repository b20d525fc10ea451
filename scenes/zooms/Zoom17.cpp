#include "scenes/zooms/Zoom17.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle06.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle06, 0, {162, 206, 201, 163}},
};
}  // namespace

Zoom17::Zoom17() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom17::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle06()) images.push_back(Images::Zoom17A);
    return images;
}

std::vector<DirectionalState> Zoom17::GetTransitableStates() {
    if (Data().SolvedPuzzle06()) return {};
    return {{Direction::None, States::Puzzle06}};
}

Task<void> Zoom17Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Puzzle06>(direction, nextState);
}

}  // namespace larkspur
