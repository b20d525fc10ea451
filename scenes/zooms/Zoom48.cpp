#include "scenes/zooms/Zoom48.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom48Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom48Registration() { return RegisterScene<Zoom48, Zoom48Transition>(); }

}  // namespace larkspur
