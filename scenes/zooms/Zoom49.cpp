/*
 * Ties a scene without targets to its transition for registration.
 */
#include "scenes/zooms/Zoom49.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom49Registration() { return RegisterScene<Zoom49, Zoom49Transition>(); }

}  // namespace larkspur
