#include "scenes/zooms/Zoom19.h"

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
    {S::Zoom19, 0, {164, 211, 189, 218}},
    {S::Zoom15, 0, {235, 0, 278, 265}},
};
}  // namespace

Zoom19::Zoom19() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom19::GetImages() { return {GetBaseImage()}; }

std::vector<DirectionalState> Zoom19::GetTransitableStates() {
    return {{Direction::None, States::Zoom19}, {Direction::None, States::Zoom15}};
}

Task<void> Zoom19Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom15, Zoom19>(direction, nextState);
}

// The cat says something else once the mouse has run. The meow starts with the dialog.
Task<void> Zoom19Transition::ToZoom19Async(DirectionalState direction, Zoom19& nextState) {
    if (Data().RunMouse()) {
        Sound().PlaySound(AudioNames::Meow);
        co_await Navigator().OpenMessageAsync(LocalizeResource::VanilaMessage2);
    } else {
        Sound().PlaySound(AudioNames::Meow);
        co_await Navigator().OpenMessageAsync(LocalizeResource::VanilaMessage1);
    }
    co_await TransitionBase::ToZoom19Async(direction, nextState);
}

}  // namespace larkspur
