#include "scenes/zooms/Zoom24.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom25.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom25, 0, {97, 272, 261, 170}},
};
}  // namespace

Zoom24::Zoom24() {
    AddTapAreas(kTapAreas);
}

std::vector<DirectionalState> Zoom24::GetTransitableStates() {
    // Asked on every tap here, whether or not it hits.
    Data().SetSeeDollA(true);
    return {{Direction::None, States::Zoom25}};
}

Task<void> Zoom24Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom25>(direction, nextState);
}

}  // namespace larkspur
