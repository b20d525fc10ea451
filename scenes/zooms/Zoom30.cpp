#include "scenes/zooms/Zoom30.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle14.h"

namespace larkspur {

Zoom30::Zoom30() {
    tapAreas.emplace(DirectionalState(Direction::None, States::Puzzle14, 0), TapArea(89, 176, 130, 125));
}

std::vector<StateImage> Zoom30::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle14()) images.push_back(Images::Zoom30C);
    if (data.SolvedPuzzle05()) images.push_back(Images::Zoom30A);
    if (data.SolvedPuzzle07()) images.push_back(Images::Zoom30B);
    return images;
}

std::vector<DirectionalState> Zoom30::GetTransitableStates() {
    if (Data().SolvedPuzzle14()) return {};
    return {{Direction::None, States::Puzzle14}};
}

Task<void> Zoom30Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Puzzle14>(direction, nextState);
}

}  // namespace larkspur
