/*
 * Gives the cat a meow and a message that depends on RunMouse, and offers Zoom15 as the way on. A
 * tap on the cat reaches ToZoom20Async through Step, and a tap on the other target changes scene
 * directly.
 */
#include "scenes/zooms/Zoom20.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The areas don't meet: Zoom15 ends at y 0 + 261 = 261 and the cat starts at y 273, so their order
// doesn't matter.
constexpr SceneTarget<Zoom20> kTargets[] = {
    {S::Zoom20, {141, 273, 241, 168}, Always, Step<&Zoom20Transition::ToZoom20Async>},
    {S::Zoom15, {0, 0, 272, 261}, Always, ChangeScene},
};
}  // namespace

Zoom20::Zoom20() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom20::GetImages() { return {GetBaseImage()}; }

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

SceneRegistration Zoom20Registration() { return RegisterScene<Zoom20, Zoom20Transition>(); }

}  // namespace larkspur
