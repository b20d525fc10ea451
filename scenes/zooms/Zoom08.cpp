#include "scenes/zooms/Zoom08.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom09.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom09, 0, {75, 109, 143, 149}},
};
}  // namespace

Zoom08::Zoom08() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom08::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle01()) images.push_back(Images::Zoom08A);
    return images;
}

std::vector<DirectionalState> Zoom08::GetTransitableStates() { return {{D::None, States::Zoom09}}; }

Task<void> Zoom08Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom09>(direction, nextState);
}

}  // namespace larkspur
