#include "scenes/zooms/Zoom15.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// No targets: nothing to dispatch.
Task<void> Zoom15Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom15Registration() { return RegisterScene<Zoom15, Zoom15Transition>(); }

}  // namespace larkspur
