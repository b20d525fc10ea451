#include "shell/game/TapAreaOverlay.h"

#include <string>

#include "shell/view/Label.h"

namespace larkspur {

void TapAreaOverlay::SetTarget(const DirectionalState& target) {
    target_ = target;
    if (!label) return;
    // "Zoom03", or "Zoom03 #1" when a scene offers several targets of one kind.
    std::string text(EnumName(target.State));
    if (target.Index != 0) text += " #" + std::to_string(target.Index);
    label->SetText(std::move(text));
}

}  // namespace larkspur
