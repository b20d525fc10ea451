/*
 * Leads to Zoom19 and Zoom20, and sets SeeCakes whenever its images are asked for.
 */
#include "scenes/zooms/Zoom16.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using S = State;

// The left area ends at 28 + 108 = 136 and the right one starts at 375, so their order does not
// matter.
constexpr SceneTarget<Zoom16> kTargets[] = {
    {S::Zoom19, {28, 156, 108, 216}, Always, ChangeScene},
    {S::Zoom20, {375, 75, 111, 291}, Always, ChangeScene},
};
}  // namespace

Zoom16::Zoom16() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom16::GetImages() {
    Data().SetSeeCakes(true);
    return {GetBaseImage()};
}

SceneRegistration Zoom16Registration() { return RegisterScene<Zoom16, Zoom16Transition>(); }

}  // namespace larkspur
