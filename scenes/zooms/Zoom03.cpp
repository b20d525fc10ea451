#include "scenes/zooms/Zoom03.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/async/Scheduler.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/spots/Spot02.h"

namespace larkspur {

namespace {
using S = State;

// The watch shows once the rabbit has its carrot (or puzzle 3 is solved). It leads to Zoom04, or
// to Puzzle04 once the hour hand is on and until that puzzle is solved: one rectangle for both.
bool WatchShown(const DataModel& data) { return data.GiveCarrot() || data.SolvedPuzzle03(); }
bool PuzzleOpen(const DataModel& data) { return data.SetHourHand() && !data.SolvedPuzzle04(); }

// The rabbit's one target for the story so far, until puzzle 4 opens the way to Spot02 instead.
int32_t RabbitStage(const DataModel& data) {
    if (data.SolvedPuzzle03()) return Zoom03::RabbitAfterPuzzle03;
    return data.GiveCarrot() ? Zoom03::RabbitAfterCarrot : Zoom03::RabbitBeforeCarrot;
}
template <int32_t Stage>
bool RabbitAt(const DataModel& data) {
    return !data.SolvedPuzzle04() && RabbitStage(data) == Stage;
}
constexpr TargetStep ToRabbit = Step<&Zoom03Transition::ToZoom03Async>;

// The watch comes first, so it wins where it overlaps the rabbit.
constexpr SceneTarget<Zoom03> kTargets[] = {
    {S::Zoom04, {183, 364, 119, 77}, [](const DataModel& d) { return WatchShown(d) && !PuzzleOpen(d); }, ChangeScene},
    {S::Puzzle04, {183, 364, 119, 77}, [](const DataModel& d) { return WatchShown(d) && PuzzleOpen(d); }, ChangeScene},
    {S::Spot02, {160, 205, 192, 189}, [](const DataModel& d) { return d.SolvedPuzzle04(); },
     Step<&Zoom03Transition::ToSpot02Async>},
    {S::Zoom03, Zoom03::RabbitBeforeCarrot, {148, 127, 211, 386}, RabbitAt<Zoom03::RabbitBeforeCarrot>, ToRabbit},
    {S::Zoom03, Zoom03::RabbitAfterCarrot, {147, 10, 210, 405}, RabbitAt<Zoom03::RabbitAfterCarrot>, ToRabbit},
    {S::Zoom03, Zoom03::RabbitAfterPuzzle03, {76, 203, 261, 256}, RabbitAt<Zoom03::RabbitAfterPuzzle03>, ToRabbit},
};
}  // namespace

Zoom03::Zoom03() {
    UseTargets(kTargets);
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

SceneRegistration Zoom03Registration() { return RegisterScene<Zoom03, Zoom03Transition>(); }

}  // namespace larkspur
