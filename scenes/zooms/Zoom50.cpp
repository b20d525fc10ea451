#include "scenes/zooms/Zoom50.h"

#include "model/GameModel.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom50Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
