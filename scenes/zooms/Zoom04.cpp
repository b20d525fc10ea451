#include "scenes/zooms/Zoom04.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle04.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

// The whole watch face: first the place for the hour hand, then the puzzle.
constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom04, 0, {37, 58, 458, 453}},
    {S::Puzzle04, 0, {37, 58, 458, 453}},
};
}  // namespace

Zoom04::Zoom04() {
    AddTapAreas(kTapAreas);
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

std::vector<DirectionalState> Zoom04::GetTransitableStates() {
    const auto& data = Data();
    if (!data.SetHourHand()) return {{D::None, States::Zoom04, 0}};
    if (!data.SolvedPuzzle04()) return {{D::None, States::Puzzle04}};
    return {};
}

Task<void> Zoom04Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom04, Puzzle04>(direction, nextState);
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

}  // namespace larkspur
