#include "scenes/zooms/Zoom42.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom42Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom42Registration() { return RegisterScene<Zoom42, Zoom42Transition>(); }

}  // namespace larkspur
