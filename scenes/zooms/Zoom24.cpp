#include "scenes/zooms/Zoom24.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom25.h"

namespace larkspur {

namespace {
using S = State;

struct AreaRow {
    S target;
    int32_t index;
    TapArea area;
};
constexpr AreaRow kTapAreas[] = {
    {S::Zoom25, 0, {97, 272, 261, 170}},
};
}  // namespace

Zoom24::Zoom24() {
    for (const auto& row : kTapAreas)
        tapAreas.emplace(DirectionalState(Direction::None, row.target, row.index), row.area);
}

Item Zoom24::SelectedItem() { return Model().SelectedItem(); }

std::vector<DirectionalState> Zoom24::GetTransitableStates() {
    // Asked on every tap here, whether or not it hits.
    Data().SetSeeDollA(true);
    return {{Direction::None, States::Zoom25}};
}

Task<void> Zoom24Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom25>(direction, nextState);
}

}  // namespace larkspur
