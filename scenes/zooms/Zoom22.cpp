/*
 * Shows Alice, opens her message on a tap and leads to Zoom23. Building the picture list also
 * records that she was seen. The list follows SetScrew, which Zoom23's transition sets.
 */
#include "scenes/zooms/Zoom22.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The mouse comes first where it overlaps Alice.
constexpr SceneTarget<Zoom22> kTargets[] = {
    {S::Zoom23, {8, 366, 194, 118}, Always, ChangeScene},
    {S::Zoom22, {120, 175, 274, 313}, Always, Step<&Zoom22Transition::ToZoom22Async>},
};
}  // namespace

Zoom22::Zoom22() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom22::GetImages() {
    // Set on each call, so GetImages is not a pure query: calling it for any other purpose also
    // marks her as seen.
    Data().SetSeeAlice(true);
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SetScrew()) images.push_back(Images::Zoom22A);
    return images;
}

Task<void> Zoom22Transition::ToZoom22Async(DirectionalState direction, Zoom22& nextState) {
    Sound().PlaySound(AudioNames::Meow3);
    co_await Navigator().OpenMessageAsync(LocalizeResource::AliceMessage1);
    // Reached only after the message await completes; an exception there skips the inherited step.
    co_await TransitionBase::ToZoom22Async(direction, nextState);
}

SceneRegistration Zoom22Registration() { return RegisterScene<Zoom22, Zoom22Transition>(); }

}  // namespace larkspur
