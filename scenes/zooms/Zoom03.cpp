#include "scenes/zooms/Zoom03.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/async/Scheduler.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle04.h"
#include "scenes/spots/Spot02.h"
#include "scenes/zooms/Zoom04.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

// The watch leads to Zoom04 or, once the hour hand is on, to Puzzle04: one rectangle for both.
constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom04, 0, {183, 364, 119, 77}},
    {S::Puzzle04, 0, {183, 364, 119, 77}},
    {S::Spot02, 0, {160, 205, 192, 189}},
    {S::Zoom03, Zoom03::RabbitBeforeCarrot, {148, 127, 211, 386}},
    {S::Zoom03, Zoom03::RabbitAfterCarrot, {147, 10, 210, 405}},
    {S::Zoom03, Zoom03::RabbitAfterPuzzle03, {76, 203, 261, 256}},
};
}  // namespace

Zoom03::Zoom03() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom03::GetImages() {
    const auto& data = Data();
    StateImage rabbit = Images::Zoom03A;
    if (data.SolvedPuzzle04()) {
        rabbit = Images::Zoom03D;
    } else if (data.SolvedPuzzle03()) {
        rabbit = Images::Zoom03C;
    } else if (data.GiveCarrot()) {
        rabbit = Images::Zoom03B;
    }
    return {GetBaseImage(), rabbit};
}

std::vector<DirectionalState> Zoom03::GetTransitableStates() {
    const auto& data = Data();
    std::vector<DirectionalState> targets;
    // The watch is offered first, so it wins where it overlaps the rabbit.
    if (data.GiveCarrot() || data.SolvedPuzzle03()) {
        const bool puzzleOpen = data.SetHourHand() && !data.SolvedPuzzle04();
        targets.emplace_back(D::None, puzzleOpen ? States::Puzzle04 : States::Zoom04);
    }
    if (data.SolvedPuzzle04()) {
        targets.emplace_back(D::None, States::Spot02);
    } else if (data.SolvedPuzzle03()) {
        targets.emplace_back(D::None, States::Zoom03, RabbitAfterPuzzle03);
    } else if (data.GiveCarrot()) {
        targets.emplace_back(D::None, States::Zoom03, RabbitAfterCarrot);
    } else {
        targets.emplace_back(D::None, States::Zoom03, RabbitBeforeCarrot);
    }
    return targets;
}

Task<void> Zoom03Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Spot02, Zoom03, Zoom04, Puzzle04>(direction, nextState);
}

Task<void> Zoom03Transition::ToZoom03Async(DirectionalState direction, Zoom03& nextState) {
    switch (direction.Index) {
        case Zoom03::RabbitBeforeCarrot:
            if (SelectedItem() == Item::Carrot) {
                // Inventory writes wait for the next flush, which the flag's write does: removing
                // first saves both together, so a game killed here cannot keep a given carrot.
                Model().RemoveItem(Item::Carrot);
                Data().SetGiveCarrot(true);
                Sound().PlaySound(AudioNames::Get);
                co_await Delay(800);
                Sound().PlaySound(AudioNames::Hint);
            } else {
                co_await Navigator().OpenMessageAsync(LocalizeResource::RabbitMessage1);
            }
            break;
        case Zoom03::RabbitAfterCarrot:
            co_await Navigator().OpenMessageAsync(LocalizeResource::RabbitMessage2);
            break;
        case Zoom03::RabbitAfterPuzzle03:
            co_await Navigator().OpenMessageAsync(LocalizeResource::RabbitMessage3);
            break;
        default:
            break;
    }
    co_await TransitionBase::ToZoom03Async(direction, nextState);
}

Task<void> Zoom03Transition::ToSpot02Async(DirectionalState direction, Spot02& nextState) {
    // The way out of the rabbit's corner always arrives looking North, whatever Spot02 faced before.
    nextState.SetDirection(Direction::North);
    co_await TransitionBase::ToSpot02Async(direction, nextState);
}

}  // namespace larkspur
