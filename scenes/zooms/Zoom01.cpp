#include "scenes/zooms/Zoom01.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// Zoom02 first: it wins where its area overlaps the rabbit's.
constexpr SceneTarget<Zoom01> kTargets[] = {
    {S::Zoom02, {139, 385, 259, 128}, Always, ChangeScene},
    {S::Zoom03, {165, 116, 172, 274}, Always, ChangeScene},
};
}  // namespace

Zoom01::Zoom01() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom01::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // The rabbit's corner shows only its latest stage.
    if (data.SolvedPuzzle04()) {
        images.push_back(Images::Zoom01C);
    } else if (data.SolvedPuzzle03()) {
        images.push_back(Images::Zoom01B);
    } else if (data.GiveCarrot()) {
        images.push_back(Images::Zoom01A);
    }
    if (data.SolvedPuzzle03()) {
        images.push_back(Images::Zoom01D);
        if (data.GetHourHand()) images.push_back(Images::Zoom01E);
    }
    return images;
}

SceneRegistration Zoom01Registration() { return RegisterScene<Zoom01, Zoom01Transition>(); }

}  // namespace larkspur
