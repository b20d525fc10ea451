#include "scenes/zooms/Zoom21.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom21, 0, {153, 179, 196, 251}},
};
}  // namespace

Zoom21::Zoom21() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom21::GetImages() { return {GetBaseImage()}; }

std::vector<DirectionalState> Zoom21::GetTransitableStates() {
    return {{Direction::None, States::Zoom21}};
}

Task<void> Zoom21Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom21>(direction, nextState);
}

// The cat says something else once the mouse has run. The meow starts with the dialog.
Task<void> Zoom21Transition::ToZoom21Async(DirectionalState direction, Zoom21& nextState) {
    if (Data().RunMouse()) {
        Sound().PlaySound(AudioNames::Meow2);
        co_await Navigator().OpenMessageAsync(LocalizeResource::MusashiMessage2);
    } else {
        Sound().PlaySound(AudioNames::Meow2);
        co_await Navigator().OpenMessageAsync(LocalizeResource::MusashiMessage1);
    }
    co_await TransitionBase::ToZoom21Async(direction, nextState);
}

}  // namespace larkspur
