/*
 * Runs a short tap counter held in the scene object. While the count is below 3 the one target is
 * open, each tap goes through ToZoom38Async, and GetImages turns the count into a single overlay.
 */
#include "scenes/zooms/Zoom38.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
// The counting taps stop after the third.
constexpr int32_t kLastTap = 3;

// Taps at 0, 1 and 2 leave 1, 2 and 3; at 3 the test fails, so tapping can't push the count past
// the last picture.
constexpr SceneTarget<Zoom38> kTargets[] = {
    {State::Zoom38, {28, 27, 457, 485}, [](const DataModel&, const Zoom38& scene) { return scene.Index() < kLastTap; },
     Step<&Zoom38Transition::ToZoom38Async>},
};
}  // namespace

Zoom38::Zoom38() { UseTargets(kTargets); }

std::vector<StateImage> Zoom38::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    switch (index_) {
        case kLastTap:
            images.push_back(Images::Zoom38C);
            // Building the image list is what sets this flag, so it stays untouched until the
            // images are asked for at count 3.
            Data().SetSeeHats(true);
            break;
        case 2: images.push_back(Images::Zoom38B); break;
        case 1: images.push_back(Images::Zoom38A); break;
        default: break;
    }
    return images;
}

Task<void> Zoom38Transition::ToZoom38Async(DirectionalState direction, Zoom38& nextState) {
    Sound().PlaySound(AudioNames::Get);
    nextState.SetIndex(nextState.Index() + 1);
    co_await TransitionBase::ToZoom38Async(direction, nextState);
}

SceneRegistration Zoom38Registration() { return RegisterScene<Zoom38, Zoom38Transition>(); }

}  // namespace larkspur
