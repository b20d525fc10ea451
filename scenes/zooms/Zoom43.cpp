#include "scenes/zooms/Zoom43.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

std::vector<StateImage> Zoom43::GetImages() {
    // Having looked is what the hints need to know.
    Data().SetSeeRose(true);
    return {GetBaseImage()};
}

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom43Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
