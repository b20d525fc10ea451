/*
 * Takes one spot through three stages: puzzle 09 to solve, Coin to take, nothing left. The target
 * conditions and GetImages read the same two flags, so what can be tapped keeps in step with what
 * is shown.
 */
#include "scenes/zooms/Zoom39.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom39> kTargets[] = {
    // First the puzzle, then the item it reveals, then nothing.
    {S::Puzzle09, {181, 182, 171, 135}, [](const DataModel& data) { return !data.SolvedPuzzle09(); }, ChangeScene},
    {S::Zoom39, {212, 218, 106, 94}, [](const DataModel& data) { return data.SolvedPuzzle09() && !data.GetCoin(); },
     Step<&Zoom39Transition::ToZoom39Async>},
};
}  // namespace

Zoom39::Zoom39() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom39::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle09()) {
        images.push_back(Images::Zoom39A);
        // The second overlay is added after the first and never without it.
        if (data.GetCoin()) images.push_back(Images::Zoom39B);
    }
    return images;
}

Task<void> Zoom39Transition::ToZoom39Async(DirectionalState direction, Zoom39& nextState) {
    // The target is already closed once GetCoin is true; this check keeps the handler from adding
    // a second Coin if it is reached anyway.
    if (!Data().GetCoin()) Model().AddItem(Item::Coin);
    co_await TransitionBase::ToZoom39Async(direction, nextState);
}

SceneRegistration Zoom39Registration() { return RegisterScene<Zoom39, Zoom39Transition>(); }

}  // namespace larkspur
