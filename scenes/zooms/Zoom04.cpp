#include "scenes/zooms/Zoom04.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The whole watch face: first the place for the hour hand, then the puzzle.
constexpr SceneTarget<Zoom04> kTargets[] = {
    {S::Zoom04, {37, 58, 458, 453}, [](const DataModel& data) { return !data.SetHourHand(); },
     Step<&Zoom04Transition::ToZoom04Async>},
    {S::Puzzle04, {37, 58, 458, 453},
     [](const DataModel& data) { return data.SetHourHand() && !data.SolvedPuzzle04(); }, ChangeScene},
};
}  // namespace

Zoom04::Zoom04() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom04::GetImages() {
    auto& data = Data();
    data.SetSeeWatch(true);
    std::vector<StateImage> images{GetBaseImage()};
    if (data.SolvedPuzzle04()) {
        images.push_back(Images::Zoom04B);
    } else if (data.SetHourHand()) {
        images.push_back(Images::Zoom04A);
    }
    return images;
}

Task<void> Zoom04Transition::ToZoom04Async(DirectionalState direction, Zoom04& nextState) {
    if (Data().SetHourHand() || SelectedItem() != Item::HourHand) {
        Sound().PlaySound(AudioNames::Whiff);
    } else {
        // Removed first so that the flag's flush saves the inventory with it (see Zoom03).
        Model().RemoveItem(Item::HourHand);
        Data().SetSetHourHand(true);
        Sound().PlaySound(AudioNames::Tap);
    }
    co_await TransitionBase::ToZoom04Async(direction, nextState);
}

SceneRegistration Zoom04Registration() { return RegisterScene<Zoom04, Zoom04Transition>(); }

}  // namespace larkspur
