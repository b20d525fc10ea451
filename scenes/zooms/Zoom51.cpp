/*
 * Registers a scene that has no handlers of its own.
 */
#include "scenes/zooms/Zoom51.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom51Registration() { return RegisterScene<Zoom51, Zoom51Transition>(); }

}  // namespace larkspur
