/*
 * Registers a fixed-picture scene along with its unmodified transition behaviour.
 */
#include "scenes/zooms/Zoom52.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom52Registration() { return RegisterScene<Zoom52, Zoom52Transition>(); }

}  // namespace larkspur
