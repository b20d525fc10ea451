/*
 * Trades the Trump card for the way to Spot03, with GiveTrump as the switch. While it is false,
 * taps go to ToZoom33Async, which accepts the card or opens a message. Once it is true, the other
 * target and the other overlay take over.
 */
#include "scenes/zooms/Zoom33.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/spots/Spot03.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom33> kTargets[] = {
    // Never both: the way on replaces the rabbit once it has the card.
    {S::Zoom33, {169, 228, 182, 285}, [](const DataModel& data) { return !data.GiveTrump(); },
     Step<&Zoom33Transition::ToZoom33Async>},
    {S::Spot03, {172, 261, 169, 152}, [](const DataModel& data) { return data.GiveTrump(); },
     Step<&Zoom33Transition::ToSpot03Async>},
};
}  // namespace

Zoom33::Zoom33() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom33::GetImages() {
    // The list holds exactly two pictures, the base and one overlay, so A and B never show
    // together.
    return {GetBaseImage(), Data().GiveTrump() ? Images::Zoom33B : Images::Zoom33A};
}

Task<void> Zoom33Transition::ToSpot03Async(DirectionalState direction, Spot03& nextState) {
    // This is the only way into Spot03, and it always opens facing North.
    nextState.SetDirection(Direction::North);
    co_await TransitionBase::ToSpot03Async(direction, nextState);
}

Task<void> Zoom33Transition::ToZoom33Async(DirectionalState direction, Zoom33& nextState) {
    // Owning the card is not enough: it must be the selected item, otherwise the message opens and
    // no flag or item changes here.
    if (SelectedItem() == Item::Trump) {
        Data().SetGiveTrump(true);
        Model().RemoveItem(Item::Trump);
        Sound().PlaySound(AudioNames::Get);
    } else {
        co_await Navigator().OpenMessageAsync(LocalizeResource::RabbitMessage4);
    }
    co_await TransitionBase::ToZoom33Async(direction, nextState);
}

SceneRegistration Zoom33Registration() { return RegisterScene<Zoom33, Zoom33Transition>(); }

}  // namespace larkspur
