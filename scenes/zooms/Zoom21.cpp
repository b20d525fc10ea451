/*
 * Lets the player tap the cat to hear a meow and read a message. The constructor installs the
 * single target, whose Step calls ToZoom21Async. That picks the text by RunMouse and then hands
 * over to the inherited step.
 */
#include "scenes/zooms/Zoom21.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom21> kTargets[] = {
    {S::Zoom21, {153, 179, 196, 251}, Always, Step<&Zoom21Transition::ToZoom21Async>},
};
}  // namespace

Zoom21::Zoom21() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom21::GetImages() { return {GetBaseImage()}; }

// The cat says something else once the mouse has run. The meow starts with the dialog.
Task<void> Zoom21Transition::ToZoom21Async(DirectionalState direction, Zoom21& nextState) {
    // Zoom23 sets this flag before the run's first picture, so the second message applies even if
    // the run was cut short.
    if (Data().RunMouse()) {
        Sound().PlaySound(AudioNames::Meow2);
        co_await Navigator().OpenMessageAsync(LocalizeResource::MusashiMessage2);
    } else {
        Sound().PlaySound(AudioNames::Meow2);
        co_await Navigator().OpenMessageAsync(LocalizeResource::MusashiMessage1);
    }
    co_await TransitionBase::ToZoom21Async(direction, nextState);
}

SceneRegistration Zoom21Registration() { return RegisterScene<Zoom21, Zoom21Transition>(); }

}  // namespace larkspur
