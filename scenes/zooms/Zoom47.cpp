#include "scenes/zooms/Zoom47.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

std::vector<StateImage> Zoom47::GetImages() {
    // Having looked is what the hints need to know.
    Data().SetSeeSpade(true);
    return {GetBaseImage()};
}

SceneRegistration Zoom47Registration() { return RegisterScene<Zoom47, Zoom47Transition>(); }

}  // namespace larkspur
