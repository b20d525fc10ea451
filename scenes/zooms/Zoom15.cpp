#include "scenes/zooms/Zoom15.h"

#include "model/GameModel.h"

namespace larkspur {

// No targets: nothing to dispatch.
Task<void> Zoom15Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
