#include "scenes/zooms/Zoom11.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom12.h"
#include "scenes/zooms/Zoom14.h"
#include "scenes/zooms/Zoom15.h"
#include "scenes/zooms/Zoom16.h"
#include "scenes/zooms/Zoom17.h"
#include "scenes/zooms/Zoom18.h"
#include "scenes/zooms/Zoom19.h"
#include "scenes/zooms/Zoom20.h"
#include "scenes/zooms/Zoom21.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Zoom16, 0, {210, 217, 94, 188}},
    {S::Zoom14, 0, {0, 341, 84, 82}},
    {S::Zoom17, 0, {420, 352, 93, 82}},
    {S::Zoom12, 0, {0, 244, 103, 141}},
    {S::Zoom18, 0, {32, 225, 116, 131}},
    {S::Zoom19, 0, {150, 220, 103, 144}},
    {S::Zoom20, 0, {261, 223, 99, 141}},
    {S::Zoom21, 0, {365, 218, 139, 146}},
    {S::Zoom15, 0, {187, 100, 139, 198}},
};
}  // namespace

Zoom11::Zoom11() {
    AddTapAreas(kTapAreas);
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
    auto& data = Data();
    data.SetSeeChairs(true);
    const bool mouseRan = data.RunMouse();
    // The order settles the overlaps: Zoom16 over Zoom19, Zoom20 and Zoom15; Zoom14 over Zoom12
    // and Zoom18; Zoom17 over Zoom21; Zoom12 over Zoom18; Zoom19 and Zoom20 over Zoom15.
    std::vector<DirectionalState> targets;
    if (!mouseRan) targets.emplace_back(D::None, States::Zoom16);
    targets.emplace_back(D::None, States::Zoom14);
    targets.emplace_back(D::None, States::Zoom17);
    if (mouseRan) targets.emplace_back(D::None, States::Zoom12);
    for (auto s : {States::Zoom18, States::Zoom19, States::Zoom20, States::Zoom21, States::Zoom15})
        targets.emplace_back(D::None, s);
    return targets;
}

Task<void> Zoom11Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom12, Zoom14, Zoom15, Zoom16, Zoom17, Zoom18, Zoom19, Zoom20, Zoom21>(direction,
                                                                                                 nextState);
}

}  // namespace larkspur
