#include "scenes/zooms/Zoom38.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

namespace {
// The counting taps stop after the third.
constexpr int32_t kLastTap = 3;
}  // namespace

Zoom38::Zoom38() { tapAreas.emplace(DirectionalState(Direction::None, States::Zoom38, 0), TapArea(28, 27, 457, 485)); }

std::vector<StateImage> Zoom38::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    switch (index_) {
        case kLastTap:
            images.push_back(Images::Zoom38C);
            Data().SetSeeHats(true);
            break;
        case 2: images.push_back(Images::Zoom38B); break;
        case 1: images.push_back(Images::Zoom38A); break;
        default: break;
    }
    return images;
}

std::vector<DirectionalState> Zoom38::GetTransitableStates() {
    if (index_ < kLastTap) return {{Direction::None, States::Zoom38}};
    return {};
}

Task<void> Zoom38Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom38>(direction, nextState);
}

Task<void> Zoom38Transition::ToZoom38Async(DirectionalState direction, Zoom38& nextState) {
    Sound().PlaySound(AudioNames::Get);
    nextState.SetIndex(nextState.Index() + 1);
    co_await TransitionBase::ToZoom38Async(direction, nextState);
}

}  // namespace larkspur
