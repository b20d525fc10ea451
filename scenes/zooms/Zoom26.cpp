#include "scenes/zooms/Zoom26.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom27.h"
#include "scenes/zooms/Zoom28.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom27, 0, {0, 193, 125, 166}},
    {S::Zoom28, 0, {253, 178, 260, 214}},
};
}  // namespace

Zoom26::Zoom26() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom26::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // The card's layer belongs to the opened view: without puzzle 8, neither shows.
    if (data.SolvedPuzzle08()) {
        images.push_back(Images::Zoom26A);
        if (data.GetTrump()) images.push_back(Images::Zoom26B);
    }
    return images;
}

std::vector<DirectionalState> Zoom26::GetTransitableStates() {
    return {{Direction::None, States::Zoom27}, {Direction::None, States::Zoom28}};
}

Task<void> Zoom26Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom27, Zoom28>(direction, nextState);
}

}  // namespace larkspur
