#include "scenes/zooms/Zoom50.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom50Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom50Registration() { return RegisterScene<Zoom50, Zoom50Transition>(); }

}  // namespace larkspur
