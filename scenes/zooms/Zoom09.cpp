#include "scenes/zooms/Zoom09.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle01.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle01, 0, {101, 318, 313, 195}},
};
}  // namespace

Zoom09::Zoom09() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom09::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle01()) images.push_back(Images::Zoom09A);
    return images;
}

std::vector<DirectionalState> Zoom09::GetTransitableStates() {
    if (Data().SolvedPuzzle01()) return {};
    return {{D::None, States::Puzzle01}};
}

Task<void> Zoom09Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Puzzle01>(direction, nextState);
}

}  // namespace larkspur
