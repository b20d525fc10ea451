/*
 * Registers a scene that only shows its picture, with its transition.
 */
#include "scenes/zooms/Zoom42.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom42Registration() { return RegisterScene<Zoom42, Zoom42Transition>(); }

}  // namespace larkspur
