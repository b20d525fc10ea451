/*
 * Chooses the pictures from saved progress and offers two scene changes. The targets stay open
 * whatever the progress; only the overlays depend on it.
 */
#include "scenes/zooms/Zoom26.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom26> kTargets[] = {
    {S::Zoom27, {0, 193, 125, 166}, Always, ChangeScene},
    {S::Zoom28, {253, 178, 260, 214}, Always, ChangeScene},
};
}  // namespace

Zoom26::Zoom26() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom26::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // The card's layer belongs to the opened view: without puzzle 8, neither shows.
    if (data.SolvedPuzzle08()) {
        images.push_back(Images::Zoom26A);
        // GetTrump adds a second layer on top of A: with both flags true the list is base, A, B.
        if (data.GetTrump()) images.push_back(Images::Zoom26B);
    }
    return images;
}

SceneRegistration Zoom26Registration() { return RegisterScene<Zoom26, Zoom26Transition>(); }

}  // namespace larkspur
