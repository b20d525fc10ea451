#include "scenes/zooms/Zoom20.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom15.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom20, 0, {141, 273, 241, 168}},
    {S::Zoom15, 0, {0, 0, 272, 261}},
};
}  // namespace

Zoom20::Zoom20() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom20::GetImages() { return {GetBaseImage()}; }

std::vector<DirectionalState> Zoom20::GetTransitableStates() {
    return {{Direction::None, States::Zoom20}, {Direction::None, States::Zoom15}};
}

Task<void> Zoom20Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom15, Zoom20>(direction, nextState);
}

// The cat says something else once the mouse has run. The meow starts with the dialog.
Task<void> Zoom20Transition::ToZoom20Async(DirectionalState direction, Zoom20& nextState) {
    if (Data().RunMouse()) {
        Sound().PlaySound(AudioNames::Meow3);
        co_await Navigator().OpenMessageAsync(LocalizeResource::KotetsuMessage2);
    } else {
        Sound().PlaySound(AudioNames::Meow3);
        co_await Navigator().OpenMessageAsync(LocalizeResource::KotetsuMessage1);
    }
    co_await TransitionBase::ToZoom20Async(direction, nextState);
}

}  // namespace larkspur
