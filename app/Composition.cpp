#include "app/Composition.h"

#include "puzzles/PuzzleBehaviours.h"
#include "scenes/SceneTable.h"

namespace larkspur {

GameContent RoomContent() { return GameContent{RoomScenes(), RegisterPuzzleBehaviours}; }

}  // namespace larkspur
