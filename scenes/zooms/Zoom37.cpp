/*
 * Offers three ways onward and shows up to two overlays. Two of the taps change scene directly,
 * while the one to Zoom38 goes through a handler that prepares that scene first.
 */
#include "scenes/zooms/Zoom37.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/zooms/Zoom38.h"

namespace larkspur {

namespace {
using S = State;

// The rectangles touch along their edges; the earlier one wins there.
constexpr SceneTarget<Zoom37> kTargets[] = {
    {S::Zoom38, {163, 117, 186, 193}, Always, Step<&Zoom37Transition::ToZoom38Async>},
    {S::Zoom39, {10, 308, 248, 181}, Always, ChangeScene},
    {S::Zoom40, {257, 309, 256, 187}, Always, ChangeScene},
};
}  // namespace

Zoom37::Zoom37() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom37::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // The two tests are independent, so either overlay can show without the other.
    if (data.SolvedPuzzle09()) images.push_back(Images::Zoom37A);
    if (data.SolvedPuzzle10()) images.push_back(Images::Zoom37B);
    return images;
}

// Zoom38 counts up from whatever it holds: without the reset, a finished count of 3 would leave
// its only target closed.
Task<void> Zoom37Transition::ToZoom38Async(DirectionalState direction, Zoom38& nextState) {
    // Every visit starts the counting taps afresh.
    nextState.SetIndex(0);
    co_await TransitionBase::ToZoom38Async(direction, nextState);
}

SceneRegistration Zoom37Registration() { return RegisterScene<Zoom37, Zoom37Transition>(); }

}  // namespace larkspur
