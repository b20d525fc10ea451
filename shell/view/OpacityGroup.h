// Groups a subtree: its alpha multiplies into everything below, `Interactable` false switches off
// the subtree's buttons and drags, and `BlocksTouches` makes the group's rectangle catch every
// touch that reaches it (a cover or a dialog's backdrop).
#pragma once

#include "shell/view/Component.h"

namespace larkspur {

class OpacityGroup final : public Component {
public:
    using Component::Component;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksTouches() const { return blocksTouches_; }
    void SetBlocksTouches(bool value) { blocksTouches_ = value; }
    // A group that answers for itself: the groups above it do not switch its input off. Dialogs
    // use it, so a message shown while the game holds input still takes its tap.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksTouches_ = false;
    bool ignoreParentGroups_ = false;
};

}  // namespace larkspur
