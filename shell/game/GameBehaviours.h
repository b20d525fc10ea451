// Registers the behaviour classes of the game page and its dialogs, so templates can attach them.
#pragma once

namespace larkspur {

class BehaviourRegistry;

// GamePage, TapAreaOverlay, HintDialog, HintImageButton, CaptureDialog, MemoDialog, MemoItem.
void RegisterGameBehaviours(BehaviourRegistry& registry);

}  // namespace larkspur
