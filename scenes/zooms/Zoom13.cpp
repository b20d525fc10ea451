/*
 * Shows one fixed image and sets up no targets; asking for the image list is what sets SeeTrump.
 */
#include "scenes/zooms/Zoom13.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Zoom13::Zoom13() = default;

std::vector<StateImage> Zoom13::GetImages() {
    Data().SetSeeTrump(true);
    return {GetBaseImage()};
}

SceneRegistration Zoom13Registration() { return RegisterScene<Zoom13, Zoom13Transition>(); }

}  // namespace larkspur
