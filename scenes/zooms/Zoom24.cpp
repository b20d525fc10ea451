#include "scenes/zooms/Zoom24.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

constexpr SceneTarget<Zoom24> kTargets[] = {
    {S::Zoom25, {97, 272, 261, 170}, Always, ChangeScene},
};
}  // namespace

Zoom24::Zoom24() {
    UseTargets(kTargets);
}

std::vector<DirectionalState> Zoom24::GetTransitableStates() {
    // Asked on every tap here, whether or not it hits.
    Data().SetSeeDollA(true);
    return StateBase::GetTransitableStates();
}

SceneRegistration Zoom24Registration() { return RegisterScene<Zoom24, Zoom24Transition>(); }

}  // namespace larkspur
