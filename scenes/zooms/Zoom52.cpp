#include "scenes/zooms/Zoom52.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom52Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

SceneRegistration Zoom52Registration() { return RegisterScene<Zoom52, Zoom52Transition>(); }

}  // namespace larkspur
