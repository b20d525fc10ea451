#include "scenes/zooms/Zoom49.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom49Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom49Registration() { return RegisterScene<Zoom49, Zoom49Transition>(); }

}  // namespace larkspur
