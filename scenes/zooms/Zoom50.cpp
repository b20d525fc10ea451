/*
 * Hands a still scene and its transition type to RegisterScene.
 */
#include "scenes/zooms/Zoom50.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom50Registration() { return RegisterScene<Zoom50, Zoom50Transition>(); }

}  // namespace larkspur
