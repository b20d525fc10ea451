/*
 * Registers a view that sets up no targets and keeps the inherited image list.
 */
#include "scenes/zooms/Zoom07.h"

#include "core/GameModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

Zoom07::Zoom07() = default;  // no targets

SceneRegistration Zoom07Registration() { return RegisterScene<Zoom07, Zoom07Transition>(); }

}  // namespace larkspur
