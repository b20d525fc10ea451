#include "scenes/zooms/Zoom07.h"

#include "model/GameModel.h"

namespace larkspur {

Zoom07::Zoom07() = default;

// No target here, so nothing to dispatch.
Task<void> Zoom07Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
