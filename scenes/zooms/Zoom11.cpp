#include "scenes/zooms/Zoom11.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The order settles the overlaps: Zoom16 over Zoom19, Zoom20 and Zoom15; Zoom14 over Zoom12 and
// Zoom18; Zoom17 over Zoom21; Zoom12 over Zoom18; Zoom19 and Zoom20 over Zoom15.
constexpr SceneTarget<Zoom11> kTargets[] = {
    {S::Zoom16, {210, 217, 94, 188}, [](const DataModel& data) { return !data.RunMouse(); }, ChangeScene},
    {S::Zoom14, {0, 341, 84, 82}, Always, ChangeScene},
    {S::Zoom17, {420, 352, 93, 82}, Always, ChangeScene},
    {S::Zoom12, {0, 244, 103, 141}, [](const DataModel& data) { return data.RunMouse(); }, ChangeScene},
    {S::Zoom18, {32, 225, 116, 131}, Always, ChangeScene},
    {S::Zoom19, {150, 220, 103, 144}, Always, ChangeScene},
    {S::Zoom20, {261, 223, 99, 141}, Always, ChangeScene},
    {S::Zoom21, {365, 218, 139, 146}, Always, ChangeScene},
    {S::Zoom15, {187, 100, 139, 198}, Always, ChangeScene},
};
}  // namespace

Zoom11::Zoom11() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom11::GetImages() {
    auto& data = Data();
    data.SetSeeClover(true);
    std::vector<StateImage> images{GetBaseImage()};
    if (data.SolvedPuzzle06()) images.push_back(Images::Zoom11A);
    if (data.RunMouse()) images.push_back(Images::Zoom11B);
    return images;
}

std::vector<DirectionalState> Zoom11::GetTransitableStates() {
    Data().SetSeeChairs(true);
    return StateBase::GetTransitableStates();
}

SceneRegistration Zoom11Registration() { return RegisterScene<Zoom11, Zoom11Transition>(); }

}  // namespace larkspur
