// The room: every scene class of the game, for the game model's registry.
#pragma once

#include "core/SceneList.h"
#include "core/SceneRegistration.h"

namespace larkspur {

const SceneTable& RoomScenes();

// Each scene's own file registers its node and handler classes: Zoom35Registration() and so on.
#define LARKSPUR_DECLARE_REGISTRATION(name) SceneRegistration name##Registration();
LARKSPUR_SCENES(LARKSPUR_DECLARE_REGISTRATION)
#undef LARKSPUR_DECLARE_REGISTRATION

}  // namespace larkspur
