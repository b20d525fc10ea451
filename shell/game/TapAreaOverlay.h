// One outline of the tap-area debug overlay, labelled with the target its area leads to.
#pragma once

#include "core/DirectionalState.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/ViewBase.h"

namespace larkspur {

class Label;

class TapAreaOverlay : public ViewBase {
public:
    Label* label = nullptr;

    static void Describe(ClassBuilder<TapAreaOverlay>& c) { c.Field("label", &TapAreaOverlay::label); }

    const DirectionalState& Target() const { return target_; }
    void SetTarget(const DirectionalState& target);

private:
    DirectionalState target_;
};

}  // namespace larkspur
