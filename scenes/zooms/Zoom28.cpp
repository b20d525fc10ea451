/*
 * Takes the view through three stages, driven by SolvedPuzzle08 and GetTrump: puzzle, card to
 * take, nothing left to tap. The targets and the picture list read the same two flags, so they
 * must change together.
 */
#include "scenes/zooms/Zoom28.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom28> kTargets[] = {
    // First the puzzle, then the item it reveals, then nothing.
    {S::Puzzle08, {156, 326, 193, 97}, [](const DataModel& data) { return !data.SolvedPuzzle08(); }, ChangeScene},
    {S::Zoom28, {203, 175, 109, 114}, [](const DataModel& data) { return data.SolvedPuzzle08() && !data.GetTrump(); },
     Step<&Zoom28Transition::ToZoom28Async>},
};
}  // namespace

Zoom28::Zoom28() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom28::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle08()) {
        images.push_back(Images::Zoom28A);
        if (data.GetTrump()) images.push_back(Images::Zoom28B);
    }
    return images;
}

Task<void> Zoom28Transition::ToZoom28Async(DirectionalState direction, Zoom28& nextState) {
    // Repeats the target's GetTrump check, so a step that runs with the card already taken adds no
    // second one. The inherited step runs either way.
    if (!Data().GetTrump()) Model().AddItem(Item::Trump);
    co_await TransitionBase::ToZoom28Async(direction, nextState);
}

SceneRegistration Zoom28Registration() { return RegisterScene<Zoom28, Zoom28Transition>(); }

}  // namespace larkspur
