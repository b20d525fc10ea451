#include "scenes/zooms/Zoom16.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom19.h"
#include "scenes/zooms/Zoom20.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom19, 0, {28, 156, 108, 216}},
    {S::Zoom20, 0, {375, 75, 111, 291}},
};
}  // namespace

Zoom16::Zoom16() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom16::GetImages() {
    Data().SetSeeCakes(true);
    return {GetBaseImage()};
}

std::vector<DirectionalState> Zoom16::GetTransitableStates() {
    return {{Direction::None, States::Zoom19}, {Direction::None, States::Zoom20}};
}

Task<void> Zoom16Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom19, Zoom20>(direction, nextState);
}

}  // namespace larkspur
