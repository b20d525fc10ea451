#include "scenes/zooms/Zoom43.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

std::vector<StateImage> Zoom43::GetImages() {
    // Having looked is what the hints need to know.
    Data().SetSeeRose(true);
    return {GetBaseImage()};
}

SceneRegistration Zoom43Registration() { return RegisterScene<Zoom43, Zoom43Transition>(); }

}  // namespace larkspur
