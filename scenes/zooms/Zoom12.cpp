#include "scenes/zooms/Zoom12.h"

#include "scenes/SceneTable.h"
#include <string_view>

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/async/Scheduler.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

namespace {
using S = State;

// Zoom13 wins over the other three where they overlap, and Alice over Zoom18.
constexpr SceneTarget<Zoom12> kTargets[] = {
    {S::Zoom13, {86, 382, 264, 120}, Always, ChangeScene},
    {S::Zoom12, Zoom12::Rabbit, {0, 172, 175, 290}, Always, Step<&Zoom12Transition::ToZoom12Async>},
    {S::Zoom12, Zoom12::Alice, {314, 79, 199, 375}, Always, Step<&Zoom12Transition::ToZoom12Async>},
    {S::Zoom18, {201, 213, 153, 195}, Always, ChangeScene},
};

struct SoundStep {
    int64_t waitMs;  // before the sound
    std::string_view sound;
};
constexpr SoundStep kSoundSteps[] = {
    {1000, AudioNames::Spark}, {2000, AudioNames::Angry}, {1000, AudioNames::Angry},
    {1000, AudioNames::Spark}, {2000, AudioNames::Spark}, {2000, AudioNames::Angry},
};
}  // namespace

Zoom12::Zoom12() {
    UseTargets(kTargets);
}

void Zoom12::Initialize() {
    // Every redraw starts a run of its own; earlier runs go on until they end or find us gone.
    Scheduler::Current().Detached().Spawn(PlaySoundsAsync(), "Zoom12 sounds");
}

Task<void> Zoom12::PlaySoundsAsync() {
    // `this` is safe to hold: scene nodes live as long as the game model. The waits are background
    // ones: nothing waits for this run, so it must not keep the game busy, least of all after the
    // player has left and it only waits to find that out.
    for (const auto& step : kSoundSteps) {
        co_await Delay(step.waitMs, WaitKind::Background);
        if (&Model().CurrentState() != this) co_return;  // the player has left
        PlaySound(step.sound);
    }
}

std::vector<StateImage> Zoom12::GetImages() {
    Data().SetSeeVS(true);
    return {GetBaseImage()};
}

Task<void> Zoom12Transition::ToZoom12Async(DirectionalState direction, Zoom12& nextState) {
    switch (direction.Index) {
        case Zoom12::Rabbit:
            co_await Navigator().OpenMessageAsync(LocalizeResource::RabbitMessage6);
            break;
        case Zoom12::Alice:
            Sound().PlaySound(AudioNames::Meow2);
            co_await Navigator().OpenMessageAsync(LocalizeResource::AliceMessage2);
            break;
        default:
            break;
    }
    co_await TransitionBase::ToZoom12Async(direction, nextState);
}

SceneRegistration Zoom12Registration() { return RegisterScene<Zoom12, Zoom12Transition>(); }

}  // namespace larkspur
