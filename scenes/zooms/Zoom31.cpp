/*
 * Runs puzzle 5 first and then a short series of counting taps. Each tap raises the index held in
 * the Zoom31 object, and GetImages turns that index into a picture. The object outlives no restart
 * but can keep its index between visits, so entry relies on Zoom29's transition to reset it.
 */
#include "scenes/zooms/Zoom31.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The counting taps stop after the fourth.
constexpr int32_t kLastTap = 4;

constexpr SceneTarget<Zoom31> kTargets[] = {
    {S::Puzzle05, {169, 169, 168, 153}, [](const DataModel& data) { return !data.SolvedPuzzle05(); }, ChangeScene},
    // The whole scene, once the puzzle is solved, until the last counting tap.
    {S::Zoom31, {112, 124, 309, 291},
     [](const DataModel& data, const Zoom31& scene) { return data.SolvedPuzzle05() && scene.Index() < kLastTap; },
     Step<&Zoom31Transition::ToZoom31Async>},
};
}  // namespace

Zoom31::Zoom31() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom31::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle05()) images.push_back(Images::Zoom31A);
    // Picks at most one of B to E: with the puzzle solved and index 2, the list is base, A, C.
    // Index 0 adds none.
    switch (index_) {
        case 1: images.push_back(Images::Zoom31B); break;
        case 2: images.push_back(Images::Zoom31C); break;
        case 3: images.push_back(Images::Zoom31D); break;
        case kLastTap:
            images.push_back(Images::Zoom31E);
            Data().SetSeeCats(true);
            break;
        default: break;
    }
    return images;
}

Task<void> Zoom31Transition::ToZoom31Async(DirectionalState direction, Zoom31& nextState) {
    Sound().PlaySound(AudioNames::Get);
    // The fourth tap moves 3 to 4, which selects E and closes the target, since 4 < 4 is false.
    nextState.SetIndex(nextState.Index() + 1);
    co_await TransitionBase::ToZoom31Async(direction, nextState);
}

SceneRegistration Zoom31Registration() { return RegisterScene<Zoom31, Zoom31Transition>(); }

}  // namespace larkspur
