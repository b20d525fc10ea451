/*
 * Lets the player tap a cat that meows and speaks. The one target leads back to Zoom18 itself, so
 * a tap runs ToZoom18Async, which picks the sound and message and then hands over to the base
 * transition.
 */
#include "scenes/zooms/Zoom18.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom18> kTargets[] = {
    {S::Zoom18, {155, 254, 203, 174}, Always, Step<&Zoom18Transition::ToZoom18Async>},
};
}  // namespace

Zoom18::Zoom18() {
    UseTargets(kTargets);
}

// RunMouse changes what the cat says, not how the view looks.
std::vector<StateImage> Zoom18::GetImages() { return {GetBaseImage()}; }

// The cat says something else once the mouse has run. The meow starts with the dialog.
Task<void> Zoom18Transition::ToZoom18Async(DirectionalState direction, Zoom18& nextState) {
    if (Data().RunMouse()) {
        Sound().PlaySound(AudioNames::Meow);
        co_await Navigator().OpenMessageAsync(LocalizeResource::Inteli1Message2);
    } else {
        Sound().PlaySound(AudioNames::Meow3);
        co_await Navigator().OpenMessageAsync(LocalizeResource::Inteli1Message1);
    }
    // Both branches await their dialog first, so the base transition starts only after
    // OpenMessageAsync has completed.
    co_await TransitionBase::ToZoom18Async(direction, nextState);
}

SceneRegistration Zoom18Registration() { return RegisterScene<Zoom18, Zoom18Transition>(); }

}  // namespace larkspur
