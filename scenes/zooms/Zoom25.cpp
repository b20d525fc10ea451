/*
 * Registers Zoom25 with its transition; neither adds targets or steps.
 */
#include "scenes/zooms/Zoom25.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom25Registration() { return RegisterScene<Zoom25, Zoom25Transition>(); }

}  // namespace larkspur
