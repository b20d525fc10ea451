/*
 * Expands the scene list into one registration table, built on first call, then shared.
 */
#include "scenes/SceneTable.h"

namespace larkspur {

const SceneTable& RoomScenes() {
#define LARKSPUR_REGISTRATION(name) name##Registration(),
    static const SceneTable table{LARKSPUR_SCENES(LARKSPUR_REGISTRATION)};
#undef LARKSPUR_REGISTRATION
    return table;
}

}  // namespace larkspur
