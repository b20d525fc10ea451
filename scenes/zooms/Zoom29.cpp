#include "scenes/zooms/Zoom29.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/zooms/Zoom31.h"

namespace larkspur {

namespace {
using S = State;

// Zoom30 first: it wins the thin strip where it overlaps Zoom31.
constexpr SceneTarget<Zoom29> kTargets[] = {
    {S::Zoom30, {126, 128, 270, 106}, Always, ChangeScene},
    {S::Zoom31, {0, 230, 258, 243}, Always, Step<&Zoom29Transition::ToZoom31Async>},
    {S::Zoom32, {258, 240, 255, 229}, Always, ChangeScene},
};
}  // namespace

Zoom29::Zoom29() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom29::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // One picture covers both side puzzles together, so only one of A, B, C shows.
    if (data.SolvedPuzzle05() && data.SolvedPuzzle07()) {
        images.push_back(Images::Zoom29C);
    } else if (data.SolvedPuzzle05()) {
        images.push_back(Images::Zoom29A);
    } else if (data.SolvedPuzzle07()) {
        images.push_back(Images::Zoom29B);
    }
    if (data.SolvedPuzzle14()) images.push_back(Images::Zoom29D);
    return images;
}

Task<void> Zoom29Transition::ToZoom31Async(DirectionalState direction, Zoom31& nextState) {
    // Every visit starts the counting taps afresh.
    nextState.SetIndex(0);
    co_await TransitionBase::ToZoom31Async(direction, nextState);
}

SceneRegistration Zoom29Registration() { return RegisterScene<Zoom29, Zoom29Transition>(); }

}  // namespace larkspur
