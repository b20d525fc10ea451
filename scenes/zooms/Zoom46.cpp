/*
 * Turns two flags, puzzle 12 solved and Grail taken, into both the open target and the overlays. A
 * tap on the puzzle area just changes scene; a tap on the Grail adds the item and then runs the
 * base transition back to this same scene.
 */
#include "scenes/zooms/Zoom46.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// Unsolved opens only the first target, solved without the Grail only the second, and solved with
// it neither.
constexpr SceneTarget<Zoom46> kTargets[] = {
    // First the puzzle, then the item it reveals, then nothing.
    {S::Puzzle12, {176, 185, 160, 137}, [](const DataModel& data) { return !data.SolvedPuzzle12(); }, ChangeScene},
    {S::Zoom46, {205, 242, 97, 103}, [](const DataModel& data) { return data.SolvedPuzzle12() && !data.GetGrail(); },
     Step<&Zoom46Transition::ToZoom46Async>},
};
}  // namespace

Zoom46::Zoom46() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom46::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle12()) {
        images.push_back(Images::Zoom46A);
        if (data.GetGrail()) images.push_back(Images::Zoom46B);
    }
    return images;
}

Task<void> Zoom46Transition::ToZoom46Async(DirectionalState direction, Zoom46& nextState) {
    // The item is added before the base transition is awaited, so that step already runs with the
    // Grail added.
    if (!Data().GetGrail()) Model().AddItem(Item::Grail);
    co_await TransitionBase::ToZoom46Async(direction, nextState);
}

SceneRegistration Zoom46Registration() { return RegisterScene<Zoom46, Zoom46Transition>(); }

}  // namespace larkspur
