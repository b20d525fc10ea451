#include "scenes/zooms/Zoom44.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom44Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom44Registration() { return RegisterScene<Zoom44, Zoom44Transition>(); }

}  // namespace larkspur
