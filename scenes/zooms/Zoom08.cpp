/*
 * Leads on to Zoom09 and lays Zoom08A over the base image once puzzle 1 is solved.
 */
#include "scenes/zooms/Zoom08.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The flag of puzzle 1 plays no part here, so Zoom09 stays reachable afterwards.
constexpr SceneTarget<Zoom08> kTargets[] = {
    {S::Zoom09, {75, 109, 143, 149}, Always, ChangeScene},
};
}  // namespace

Zoom08::Zoom08() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom08::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle01()) images.push_back(Images::Zoom08A);
    return images;
}

SceneRegistration Zoom08Registration() { return RegisterScene<Zoom08, Zoom08Transition>(); }

}  // namespace larkspur
