#include "scenes/zooms/Zoom27.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

std::vector<StateImage> Zoom27::GetImages() {
    // Having looked is what the hints need to know.
    Data().SetSeeDollB(true);
    return {GetBaseImage()};
}

SceneRegistration Zoom27Registration() { return RegisterScene<Zoom27, Zoom27Transition>(); }

}  // namespace larkspur
