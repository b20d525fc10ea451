#include "scenes/zooms/Zoom32.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle07.h"

namespace larkspur {

Zoom32::Zoom32() {
    tapAreas.emplace(DirectionalState(Direction::None, States::Puzzle07, 0), TapArea(177, 178, 169, 139));
}

std::vector<StateImage> Zoom32::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle07()) images.push_back(Images::Zoom32A);
    return images;
}

std::vector<DirectionalState> Zoom32::GetTransitableStates() {
    if (Data().SolvedPuzzle07()) return {};
    return {{Direction::None, States::Puzzle07}};
}

Task<void> Zoom32Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Puzzle07>(direction, nextState);
}

}  // namespace larkspur
