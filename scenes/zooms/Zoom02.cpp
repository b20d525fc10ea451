/*
 * Leads to puzzle 3 until it is solved, then offers the hour hand for pickup. Taking the hand is a
 * move from Zoom02 to itself, so the pickup happens inside the transition.
 */
#include "scenes/zooms/Zoom02.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom02> kTargets[] = {
    {S::Puzzle03, {90, 193, 142, 134}, [](const DataModel& data) { return !data.SolvedPuzzle03(); }, ChangeScene},
    // The hour hand, to pick up once the puzzle is solved.
    {S::Zoom02, {203, 212, 97, 127}, [](const DataModel& data) { return data.SolvedPuzzle03() && !data.GetHourHand(); },
     Step<&Zoom02Transition::ToZoom02Async>},
};
}  // namespace

Zoom02::Zoom02() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom02::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle03()) images.push_back(Images::Zoom02A);
    if (data.GetHourHand()) images.push_back(Images::Zoom02B);
    return images;
}

Task<void> Zoom02Transition::ToZoom02Async(DirectionalState direction, Zoom02& nextState) {
    // This repeats the target's own check, so a direct call with the hand already taken adds no
    // second one. The item is added before the shared move starts.
    if (!Data().GetHourHand()) Model().AddItem(Item::HourHand);
    co_await TransitionBase::ToZoom02Async(direction, nextState);
}

SceneRegistration Zoom02Registration() { return RegisterScene<Zoom02, Zoom02Transition>(); }

}  // namespace larkspur
