#include "scenes/zooms/Zoom31.h"

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/puzzles/Puzzle05.h"

namespace larkspur {

namespace {
using S = State;

// The counting taps stop after the fourth.
constexpr int32_t kLastTap = 4;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {S::Puzzle05, {169, 169, 168, 153}},
    {S::Zoom31, {112, 124, 309, 291}},
};
}  // namespace

Zoom31::Zoom31() {
    AddTapAreas(kTapAreas);
}

std::vector<StateImage> Zoom31::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    if (Data().SolvedPuzzle05()) images.push_back(Images::Zoom31A);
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

std::vector<DirectionalState> Zoom31::GetTransitableStates() {
    if (!Data().SolvedPuzzle05()) return {{Direction::None, States::Puzzle05}};
    if (index_ < kLastTap) return {{Direction::None, States::Zoom31}};
    return {};
}

Task<void> Zoom31Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom31, Puzzle05>(direction, nextState);
}

Task<void> Zoom31Transition::ToZoom31Async(DirectionalState direction, Zoom31& nextState) {
    Sound().PlaySound(AudioNames::Get);
    nextState.SetIndex(nextState.Index() + 1);
    co_await TransitionBase::ToZoom31Async(direction, nextState);
}

}  // namespace larkspur
