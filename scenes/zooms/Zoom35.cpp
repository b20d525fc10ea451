#include "scenes/zooms/Zoom35.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/zooms/Zoom36.h"

namespace larkspur {

namespace {
using S = State;

// In priority order: where two areas overlap, the earlier target wins.
constexpr SceneTarget<Zoom35> kTargets[] = {
    {S::Zoom36, {101, 29, 310, 279}, [](const DataModel& data) { return !data.SolvedPuzzle13(); },
     Step<&Zoom35Transition::ToZoom36Async>},
    // The screw stays tappable even once taken: the handler answers with a whiff.
    {S::Zoom35, {214, 366, 87, 68}, Always, Step<&Zoom35Transition::ToZoom35Async>},
};
}  // namespace

Zoom35::Zoom35() { UseTargets(kTargets); }

std::vector<StateImage> Zoom35::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    if (data.SolvedPuzzle13()) {
        images.push_back(Images::Zoom35A);
        if (data.GetScrew()) images.push_back(Images::Zoom35B);
    }
    return images;
}

Task<void> Zoom35Transition::ToZoom35Async(DirectionalState direction, Zoom35& nextState) {
    // The drawer stays shut (and the key in it) until the weights are laid in order: a tap on it
    // before then is a whiff, or the key would skip the whole nook.
    if (!Data().SolvedPuzzle13() || Data().GetScrew()) {
        Sound().PlaySound(AudioNames::Whiff);
    } else {
        Model().AddItem(Item::Screw);
    }
    co_await TransitionBase::ToZoom35Async(direction, nextState);
}

Task<void> Zoom35Transition::ToZoom36Async(DirectionalState direction, Zoom36& nextState) {
    // The weights start off the scene on every visit.
    nextState.SetIndex(0);
    co_await TransitionBase::ToZoom36Async(direction, nextState);
}

SceneRegistration Zoom35Registration() { return RegisterScene<Zoom35, Zoom35Transition>(); }

}  // namespace larkspur
