#include "scenes/zooms/Zoom47.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

std::vector<StateImage> Zoom47::GetImages() {
    // Having looked is what the hints need to know.
    Data().SetSeeSpade(true);
    return {GetBaseImage()};
}

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom47Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
