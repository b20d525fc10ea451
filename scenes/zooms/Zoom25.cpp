#include "scenes/zooms/Zoom25.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// No targets: nothing to dispatch.
Task<void> Zoom25Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom25Registration() { return RegisterScene<Zoom25, Zoom25Transition>(); }

}  // namespace larkspur
