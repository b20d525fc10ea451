#include "scenes/zooms/Zoom13.h"

#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

Zoom13::Zoom13() = default;

std::vector<StateImage> Zoom13::GetImages() {
    Data().SetSeeTrump(true);
    return {GetBaseImage()};
}

// No target here, so nothing to dispatch.
Task<void> Zoom13Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
