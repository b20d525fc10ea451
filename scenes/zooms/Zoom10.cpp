/*
 * Draws a picture that depends on how many of puzzles 9 to 12 are solved, and gives the rabbit a
 * line to say in a transition to itself.
 */
#include "scenes/zooms/Zoom10.h"

#include "core/GameModel.h"
#include "core/services/INavigator.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
// Offered, but without an area and without a step: no tap reaches the rabbit's line below.
constexpr SceneTarget<Zoom10> kTargets[] = {
    {State::Zoom10, NoTapArea, Always, Unhandled},
};
}  // namespace

Zoom10::Zoom10() { UseTargets(kTargets); }

std::vector<StateImage> Zoom10::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    // Until the trump is given the base image stands alone, even if some of the puzzles are
    // already solved.
    if (!data.GiveTrump()) return images;
    // Only the count matters: puzzles 9 and 11 solved give 2, and so Zoom10B, just as 10 and 12
    // would.
    const int solved = int{data.SolvedPuzzle09()} + int{data.SolvedPuzzle10()} + int{data.SolvedPuzzle11()} +
                       int{data.SolvedPuzzle12()};
    switch (solved) {
        case 0: break;
        case 1: images.push_back(Images::Zoom10A); break;
        case 2: images.push_back(Images::Zoom10B); break;
        // Counts 3 and 4 both land here, so the fourth puzzle changes nothing in the picture.
        default: images.push_back(Images::Zoom10C); break;
    }
    return images;
}

Task<void> Zoom10Transition::ToZoom10Async(DirectionalState direction, Zoom10& nextState) {
    co_await Navigator().OpenMessageAsync(LocalizeResource::RabbitMessage5);
    co_await TransitionBase::ToZoom10Async(direction, nextState);
}

SceneRegistration Zoom10Registration() { return RegisterScene<Zoom10, Zoom10Transition>(); }

}  // namespace larkspur
