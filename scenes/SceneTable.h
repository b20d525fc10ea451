// The room: every scene class of the game, for the game model's registry.
#pragma once

#include "model/SceneRegistration.h"

namespace larkspur {

const SceneTable& RoomScenes();

}  // namespace larkspur
