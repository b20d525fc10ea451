#include "scenes/zooms/Zoom42.h"

#include "model/GameModel.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom42Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
