#include "scenes/zooms/Zoom01.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom02.h"
#include "scenes/zooms/Zoom03.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom02, 0, {139, 385, 259, 128}},
    {S::Zoom03, 0, {165, 116, 172, 274}},
};
}  // namespace

Zoom01::Zoom01() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom01::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // The rabbit's corner shows only its latest stage.
    if (data.SolvedPuzzle04()) {
        images.push_back(Images::Zoom01C);
    } else if (data.SolvedPuzzle03()) {
        images.push_back(Images::Zoom01B);
    } else if (data.GiveCarrot()) {
        images.push_back(Images::Zoom01A);
    }
    if (data.SolvedPuzzle03()) {
        images.push_back(Images::Zoom01D);
        if (data.GetHourHand()) images.push_back(Images::Zoom01E);
    }
    return images;
}

std::vector<DirectionalState> Zoom01::GetTransitableStates() {
    // Zoom02 first: it wins where its area overlaps the rabbit's.
    return {{D::None, States::Zoom02}, {D::None, States::Zoom03}};
}

Task<void> Zoom01Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom02, Zoom03>(direction, nextState);
}

}  // namespace larkspur
