/*
 * Registers a scene whose behaviour is all inherited or inline in its header.
 */
#include "scenes/zooms/Zoom15.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom15Registration() { return RegisterScene<Zoom15, Zoom15Transition>(); }

}  // namespace larkspur
