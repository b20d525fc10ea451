#include "scenes/zooms/Zoom27.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

std::vector<StateImage> Zoom27::GetImages() {
    // Having looked is what the hints need to know.
    Data().SetSeeDollB(true);
    return {GetBaseImage()};
}

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom27Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
