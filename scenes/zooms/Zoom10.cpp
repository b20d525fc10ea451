#include "scenes/zooms/Zoom10.h"

#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "save/DataModel.h"

namespace larkspur {

namespace {
using D = Direction;
}  // namespace

Zoom10::Zoom10() = default;  // no tap area

std::vector<StateImage> Zoom10::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (!data.GiveTrump()) return images;
    const int solved = int{data.SolvedPuzzle09()} + int{data.SolvedPuzzle10()} + int{data.SolvedPuzzle11()} +
                       int{data.SolvedPuzzle12()};
    switch (solved) {
        case 0: break;
        case 1: images.push_back(Images::Zoom10A); break;
        case 2: images.push_back(Images::Zoom10B); break;
        default: images.push_back(Images::Zoom10C); break;
    }
    return images;
}

std::vector<DirectionalState> Zoom10::GetTransitableStates() { return {{D::None, States::Zoom10, 0}}; }

// Handles no target (see the header).
Task<void> Zoom10Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

Task<void> Zoom10Transition::ToZoom10Async(DirectionalState direction, Zoom10& nextState) {
    co_await Navigator().OpenMessageAsync(LocalizeResource::RabbitMessage5);
    co_await TransitionBase::ToZoom10Async(direction, nextState);
}

}  // namespace larkspur
