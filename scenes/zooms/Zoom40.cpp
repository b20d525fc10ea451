/*
 * Leads from puzzle 10 to the Sword it guards, with the stage worked out from two flags in the
 * data model instead of being stored in the scene. Solving the puzzle swaps which target is open,
 * and having the Sword closes both.
 */
#include "scenes/zooms/Zoom40.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The rectangles overlap, but their conditions can't both hold, so their order doesn't decide a
// tap.
constexpr SceneTarget<Zoom40> kTargets[] = {
    // First the puzzle, then the item it reveals, then nothing.
    {S::Puzzle10, {166, 182, 165, 137}, [](const DataModel& data) { return !data.SolvedPuzzle10(); }, ChangeScene},
    {S::Zoom40, {205, 236, 109, 89}, [](const DataModel& data) { return data.SolvedPuzzle10() && !data.GetSword(); },
     Step<&Zoom40Transition::ToZoom40Async>},
};
}  // namespace

Zoom40::Zoom40() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom40::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle10()) {
        images.push_back(Images::Zoom40A);
        if (data.GetSword()) images.push_back(Images::Zoom40B);
    }
    return images;
}

Task<void> Zoom40Transition::ToZoom40Async(DirectionalState direction, Zoom40& nextState) {
    // Checked again here so that a repeated call still runs the base transition but adds no second
    // Sword.
    if (!Data().GetSword()) Model().AddItem(Item::Sword);
    co_await TransitionBase::ToZoom40Async(direction, nextState);
}

SceneRegistration Zoom40Registration() { return RegisterScene<Zoom40, Zoom40Transition>(); }

}  // namespace larkspur
