#include "scenes/zooms/Zoom18.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom18, 0, {155, 254, 203, 174}},
};
}  // namespace

Zoom18::Zoom18() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom18::GetImages() { return {GetBaseImage()}; }

std::vector<DirectionalState> Zoom18::GetTransitableStates() {
    return {{Direction::None, States::Zoom18}};
}

Task<void> Zoom18Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom18>(direction, nextState);
}

// The cat says something else once the mouse has run. The meow starts with the dialog.
Task<void> Zoom18Transition::ToZoom18Async(DirectionalState direction, Zoom18& nextState) {
    if (Data().RunMouse()) {
        Sound().PlaySound(AudioNames::Meow);
        co_await Navigator().OpenMessageAsync(LocalizeResource::Inteli1Message2);
    } else {
        Sound().PlaySound(AudioNames::Meow3);
        co_await Navigator().OpenMessageAsync(LocalizeResource::Inteli1Message1);
    }
    co_await TransitionBase::ToZoom18Async(direction, nextState);
}

}  // namespace larkspur
