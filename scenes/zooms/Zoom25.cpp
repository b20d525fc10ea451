#include "scenes/zooms/Zoom25.h"

#include "model/GameModel.h"

namespace larkspur {

// No targets: nothing to dispatch.
Task<void> Zoom25Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
