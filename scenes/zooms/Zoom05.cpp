#include "scenes/zooms/Zoom05.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle02.h"
#include "scenes/zooms/Zoom06.h"
#include "scenes/zooms/Zoom07.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

// Puzzle 2 and, once it is solved, what it opened share one rectangle.
constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle02, 0, {74, 314, 182, 133}},
    {S::Zoom06, 0, {74, 314, 182, 133}},
    {S::Zoom07, 0, {260, 67, 196, 280}},
};
}  // namespace

Zoom05::Zoom05() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom05::GetImages() {
    auto& data = Data();
    data.SetSeeHeart(true);
    std::vector<StateImage> images{GetBaseImage()};
    if (data.SolvedPuzzle02()) images.push_back(Images::Zoom05A);
    if (data.GetCarrot()) images.push_back(Images::Zoom05B);
    return images;
}

std::vector<DirectionalState> Zoom05::GetTransitableStates() {
    const auto first = Data().SolvedPuzzle02() ? States::Zoom06 : States::Puzzle02;
    return {{D::None, first}, {D::None, States::Zoom07}};
}

Task<void> Zoom05Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom06, Zoom07, Puzzle02>(direction, nextState);
}

}  // namespace larkspur
