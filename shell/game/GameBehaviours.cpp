/*
 * Fills the registry it is given with the game's behaviour types, each under a string equal to its
 * class name. The string is a separate literal, so renaming a class does not change the name it is
 * registered under.
 */
#include "shell/game/GameBehaviours.h"

#include "shell/game/CaptureDialog.h"
#include "shell/game/GamePage.h"
#include "shell/game/HintDialog.h"
#include "shell/game/HintImageButton.h"
#include "shell/game/MemoDialog.h"
#include "shell/game/TapAreaOverlay.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

void RegisterGameBehaviours(BehaviourRegistry& registry) {
    registry.Register<GamePage>("GamePage");
    registry.Register<TapAreaOverlay>("TapAreaOverlay");
    registry.Register<HintDialog>("HintDialog");
    registry.Register<HintImageButton>("HintImageButton");
    registry.Register<CaptureDialog>("CaptureDialog");
    registry.Register<MemoDialog>("MemoDialog");
    registry.Register<MemoItem>("MemoItem");
}

}  // namespace larkspur
