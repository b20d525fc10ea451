/*
 * Offers puzzle 7 as the view's one target until SolvedPuzzle07 is true; the same flag then adds
 * overlay A.
 */
#include "scenes/zooms/Zoom32.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// Once the condition turns false, no target is left here.
constexpr SceneTarget<Zoom32> kTargets[] = {
    {S::Puzzle07, {177, 178, 169, 139}, [](const DataModel& data) { return !data.SolvedPuzzle07(); }, ChangeScene},
};
}  // namespace

Zoom32::Zoom32() { UseTargets(kTargets); }

std::vector<StateImage> Zoom32::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle07()) images.push_back(Images::Zoom32A);
    return images;
}

SceneRegistration Zoom32Registration() { return RegisterScene<Zoom32, Zoom32Transition>(); }

}  // namespace larkspur
