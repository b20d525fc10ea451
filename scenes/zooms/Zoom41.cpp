/*
 * Opens five close-ups without conditions and builds its picture from the flags of puzzles 11 and
 * 12. GetImages also writes to the data model, so asking for the images changes state.
 */
#include "scenes/zooms/Zoom41.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The first two areas share an edge: 134 + 122 = 256, where the second begins.
constexpr SceneTarget<Zoom41> kTargets[] = {
    {S::Zoom45, {134, 381, 122, 132}, Always, ChangeScene},
    {S::Zoom46, {256, 381, 122, 132}, Always, ChangeScene},
    {S::Zoom42, {0, 46, 175, 279}, Always, ChangeScene},
    {S::Zoom43, {210, 191, 92, 150}, Always, ChangeScene},
    {S::Zoom44, {334, 45, 179, 284}, Always, ChangeScene},
};
}  // namespace

Zoom41::Zoom41() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom41::GetImages() {
    auto& data = Data();
    // Noted on every look, before the overlays are chosen.
    data.SetSeePictures(true);
    // Zoom43 sets this same flag, so it can be set without opening that close-up.
    data.SetSeeRose(true);
    std::vector<StateImage> images{GetBaseImage()};
    if (data.SolvedPuzzle11()) images.push_back(Images::Zoom41A);
    if (data.SolvedPuzzle12()) images.push_back(Images::Zoom41B);
    return images;
}

SceneRegistration Zoom41Registration() { return RegisterScene<Zoom41, Zoom41Transition>(); }

}  // namespace larkspur
