#include "scenes/zooms/Zoom44.h"

#include "model/GameModel.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom44Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
