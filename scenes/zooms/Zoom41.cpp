#include "scenes/zooms/Zoom41.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom42.h"
#include "scenes/zooms/Zoom43.h"
#include "scenes/zooms/Zoom44.h"
#include "scenes/zooms/Zoom45.h"
#include "scenes/zooms/Zoom46.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom45, {134, 381, 122, 132}},
    {S::Zoom46, {256, 381, 122, 132}},
    {S::Zoom42, {0, 46, 175, 279}},
    {S::Zoom43, {210, 191, 92, 150}},
    {S::Zoom44, {334, 45, 179, 284}},
};
}  // namespace

Zoom41::Zoom41() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom41::GetImages() {
    auto& data = Data();
    // Noted on every look, before the overlays are chosen.
    data.SetSeePictures(true);
    data.SetSeeRose(true);
    std::vector<StateImage> images{GetBaseImage()};
    if (data.SolvedPuzzle11()) images.push_back(Images::Zoom41A);
    if (data.SolvedPuzzle12()) images.push_back(Images::Zoom41B);
    return images;
}

std::vector<DirectionalState> Zoom41::GetTransitableStates() {
    return {{Direction::None, States::Zoom45},
            {Direction::None, States::Zoom46},
            {Direction::None, States::Zoom42},
            {Direction::None, States::Zoom43},
            {Direction::None, States::Zoom44}};
}

Task<void> Zoom41Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom42, Zoom43, Zoom44, Zoom45, Zoom46>(direction, nextState);
}

}  // namespace larkspur
