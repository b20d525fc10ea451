/*
 * Lets puzzle 11 be opened until it is solved, then lets the Club be taken once. Nothing about
 * this progress is kept in the scene: the targets and the overlays are both derived from the data
 * model, so they agree after any change to it.
 */
#include "scenes/zooms/Zoom45.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom45> kTargets[] = {
    // First the puzzle, then the item it reveals, then nothing.
    {S::Puzzle11, {204, 180, 124, 144}, [](const DataModel& data) { return !data.SolvedPuzzle11(); }, ChangeScene},
    {S::Zoom45, {220, 245, 84, 87}, [](const DataModel& data) { return data.SolvedPuzzle11() && !data.GetClub(); },
     Step<&Zoom45Transition::ToZoom45Async>},
};
}  // namespace

Zoom45::Zoom45() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom45::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle11()) {
        images.push_back(Images::Zoom45A);
        // Three pictures are possible: base alone, base with Zoom45A, or base with both overlays.
        if (data.GetClub()) images.push_back(Images::Zoom45B);
    }
    return images;
}

Task<void> Zoom45Transition::ToZoom45Async(DirectionalState direction, Zoom45& nextState) {
    // Guards the item itself, where the target's condition only guards the tap.
    if (!Data().GetClub()) Model().AddItem(Item::Club);
    co_await TransitionBase::ToZoom45Async(direction, nextState);
}

SceneRegistration Zoom45Registration() { return RegisterScene<Zoom45, Zoom45Transition>(); }

}  // namespace larkspur
