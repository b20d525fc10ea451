/*
 * Registers a one-picture scene together with its matching transition type.
 */
#include "scenes/zooms/Zoom48.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom48Registration() { return RegisterScene<Zoom48, Zoom48Transition>(); }

}  // namespace larkspur
