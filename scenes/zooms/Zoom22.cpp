#include "scenes/zooms/Zoom22.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom23.h"

namespace larkspur {

namespace {
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom23, 0, {8, 366, 194, 118}},
    {S::Zoom22, 0, {120, 175, 274, 313}},
};
}  // namespace

Zoom22::Zoom22() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom22::GetImages() {
    Data().SetSeeAlice(true);
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SetScrew()) images.push_back(Images::Zoom22A);
    return images;
}

std::vector<DirectionalState> Zoom22::GetTransitableStates() {
    // The mouse comes first where it overlaps Alice.
    return {{Direction::None, States::Zoom23}, {Direction::None, States::Zoom22}};
}

Task<void> Zoom22Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom22, Zoom23>(direction, nextState);
}

Task<void> Zoom22Transition::ToZoom22Async(DirectionalState direction, Zoom22& nextState) {
    Sound().PlaySound(AudioNames::Meow3);
    co_await Navigator().OpenMessageAsync(LocalizeResource::AliceMessage1);
    co_await TransitionBase::ToZoom22Async(direction, nextState);
}

}  // namespace larkspur
