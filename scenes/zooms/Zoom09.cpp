#include "scenes/zooms/Zoom09.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle01.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

struct AreaRow {
    S target;
    int32_t index;
    TapArea area;
};
constexpr AreaRow kTapAreas[] = {
    {S::Puzzle01, 0, {101, 318, 313, 195}},
};
}  // namespace

Zoom09::Zoom09() {
    for (const auto& row : kTapAreas) tapAreas.emplace(DirectionalState(D::None, row.target, row.index), row.area);
}

Item Zoom09::SelectedItem() { return Model().SelectedItem(); }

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
