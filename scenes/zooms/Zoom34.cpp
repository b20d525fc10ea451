/*
 * Builds a scene with two tap areas that change scene without conditions, and a picture made of
 * the base image plus overlays picked from the puzzle flags at each GetImages call.
 */
#include "scenes/zooms/Zoom34.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom34> kTargets[] = {
    {S::Zoom35, {179, 214, 165, 174}, Always, ChangeScene},
    {S::Zoom37, {168, 45, 176, 138}, Always, ChangeScene},
};
}  // namespace

Zoom34::Zoom34() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom34::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle09()) images.push_back(Images::Zoom34A);
    if (data.SolvedPuzzle10()) images.push_back(Images::Zoom34B);
    if (data.SolvedPuzzle13()) {
        images.push_back(Images::Zoom34C);
        // Nested, so Zoom34D only ever follows Zoom34C in the list; GetScrew alone adds nothing
        // while puzzle 13 is unsolved.
        if (data.GetScrew()) images.push_back(Images::Zoom34D);
    }
    return images;
}

SceneRegistration Zoom34Registration() { return RegisterScene<Zoom34, Zoom34Transition>(); }

}  // namespace larkspur
