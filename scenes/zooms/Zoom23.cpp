#include "scenes/zooms/Zoom23.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/async/Scheduler.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The mouse stays tappable: a game closed during its run can start it again.
constexpr SceneTarget<Zoom23> kTargets[] = {
    {S::Zoom23, {192, 286, 159, 160}, Always, Step<&Zoom23Transition::ToZoom23Async>},
};
}  // namespace

Zoom23::Zoom23() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom23::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SetScrew()) images.push_back(Images::Zoom23A);
    return images;
}

Task<void> Zoom23Transition::ToZoom23Async(DirectionalState direction, Zoom23& nextState) {
    if (!Data().SetScrew() && SelectedItem() == Item::Screw) {
        // The screw leaves the bar before the flag is saved: a game killed in between gets the
        // screw back from RestoreItems instead of keeping a used-up one.
        Model().RemoveItem(Item::Screw);
        Data().SetSetScrew(true);
        Sound().PlaySound(AudioNames::Knock);
        co_await TransitionBase::ToZoom23Async(direction, nextState);
    } else if (Data().SetScrew()) {
        co_await RunMouseAsync(direction, nextState);
    } else {
        Sound().PlaySound(AudioNames::Whiff);
        co_await TransitionBase::ToZoom23Async(direction, nextState);
    }
}

// The mouse's run: pictures, clips and sounds on a fixed timeline (10.3 s), then back to Spot02.
// Input stays off for the whole run and comes back however the run ends.
Task<void> Zoom23Transition::RunMouseAsync(DirectionalState direction, Zoom23& nextState) {
    auto& model = Model();
    try {
        model.ChangeInteractable(false);
        Data().SetRunMouse(true);
        co_await TransitionBase::ToZoom23Async(direction, nextState);

        model.ChangeStateImages({StateImage::Zoom48});
        model.ChangeAnimation(AnimationType::MouseRun1);
        Sound().PlaySound(AudioNames::Screw);
        co_await Delay(1200);

        Sound().PlaySound(AudioNames::Screw);
        co_await Delay(1200);

        Sound().PlaySound(AudioNames::Screw);
        co_await Delay(1100);

        model.ChangeStateImages({StateImage::Zoom49});
        model.ChangeAnimation(AnimationType::MouseRun2);
        Sound().PlaySound(AudioNames::Mouse);
        co_await Delay(1000);

        model.ChangeStateImages({StateImage::Zoom50});
        model.ChangeAnimation(AnimationType::MouseRun3);
        Sound().PlaySound(AudioNames::Dash);
        co_await Delay(750);

        Sound().PlaySound(AudioNames::Stand);
        co_await Delay(250);

        model.ChangeStateImages({StateImage::Zoom51});
        model.ChangeAnimation(AnimationType::MouseRun4);
        Sound().PlaySound(AudioNames::Dash);
        co_await Delay(1400);

        Sound().PlaySound(AudioNames::Crash);
        co_await Delay(800);

        Sound().PlaySound(AudioNames::Trump);
        model.ChangeStateImages({StateImage::Zoom52});
        model.ChangeAnimation(AnimationType::MouseRun5);
        co_await Delay(2600);

        Sound().PlaySound(AudioNames::Hint);
        // Zoom23 is only entered from Zoom22, and Zoom22 only from Spot02.
        model.GoBack(true);
        model.GoBack(true);
    } catch (...) {
        model.ChangeInteractable(true);
        throw;
    }
    model.ChangeInteractable(true);
}

SceneRegistration Zoom23Registration() { return RegisterScene<Zoom23, Zoom23Transition>(); }

}  // namespace larkspur
