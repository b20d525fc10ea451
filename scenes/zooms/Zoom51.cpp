#include "scenes/zooms/Zoom51.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom51Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom51Registration() { return RegisterScene<Zoom51, Zoom51Transition>(); }

}  // namespace larkspur
