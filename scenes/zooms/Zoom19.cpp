/*
 * Answers a tap on the cat with a meow and one of two messages, chosen by RunMouse. That target
 * goes through Step to ToZoom19Async, which ends in the inherited step. The Zoom15 target uses
 * plain ChangeScene.
 */
#include "scenes/zooms/Zoom19.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// Rectangles are x, y, width, height: the cat spans y 211 to 429 and Zoom15 y 0 to 265, so a tap
// at (300, 240) lies in both and the order decides.
constexpr SceneTarget<Zoom19> kTargets[] = {
    {S::Zoom19, {164, 211, 189, 218}, Always, Step<&Zoom19Transition::ToZoom19Async>},
    {S::Zoom15, {235, 0, 278, 265}, Always, ChangeScene},
};
}  // namespace

Zoom19::Zoom19() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom19::GetImages() { return {GetBaseImage()}; }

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

SceneRegistration Zoom19Registration() { return RegisterScene<Zoom19, Zoom19Transition>(); }

}  // namespace larkspur
