/*
 * Pairs a picture-only scene with its transition type for registration.
 */
#include "scenes/zooms/Zoom44.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

SceneRegistration Zoom44Registration() { return RegisterScene<Zoom44, Zoom44Transition>(); }

}  // namespace larkspur
