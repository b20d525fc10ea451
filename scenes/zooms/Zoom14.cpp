/*
 * Leads to puzzle 15 at all times and draws one of two pictures.
 */
#include "scenes/zooms/Zoom14.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom14> kTargets[] = {
    // The board stays open after it is solved.
    {S::Puzzle15, {15, 52, 480, 445}, Always, ChangeScene},
};
}  // namespace

Zoom14::Zoom14() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom14::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    // The overlay hangs on RunMouse, not on puzzle 15, so solving the board does not by itself add
    // an image here.
    if (Data().RunMouse()) images.push_back(Images::Zoom14A);
    return images;
}

SceneRegistration Zoom14Registration() { return RegisterScene<Zoom14, Zoom14Transition>(); }

}  // namespace larkspur
