#include "scenes/zooms/Zoom14.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle15.h"

namespace larkspur {

namespace {
using S = State;

struct AreaRow {
    S target;
    int32_t index;
    TapArea area;
};
constexpr AreaRow kTapAreas[] = {
    {S::Puzzle15, 0, {15, 52, 480, 445}},
};
}  // namespace

Zoom14::Zoom14() {
    for (const auto& row : kTapAreas)
        tapAreas.emplace(DirectionalState(Direction::None, row.target, row.index), row.area);
}

Item Zoom14::SelectedItem() { return Model().SelectedItem(); }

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
