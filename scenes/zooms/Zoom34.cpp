#include "scenes/zooms/Zoom34.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom35.h"
#include "scenes/zooms/Zoom37.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom35, {179, 214, 165, 174}},
    {S::Zoom37, {168, 45, 176, 138}},
};
}  // namespace

Zoom34::Zoom34() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom34::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle09()) images.push_back(Images::Zoom34A);
    if (data.SolvedPuzzle10()) images.push_back(Images::Zoom34B);
    if (data.SolvedPuzzle13()) {
        images.push_back(Images::Zoom34C);
        if (data.GetScrew()) images.push_back(Images::Zoom34D);
    }
    return images;
}

std::vector<DirectionalState> Zoom34::GetTransitableStates() {
    return {{Direction::None, States::Zoom35}, {Direction::None, States::Zoom37}};
}

Task<void> Zoom34Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom35, Zoom37>(direction, nextState);
}

}  // namespace larkspur
