// How to play: what a tap, a double tap and the hint, camera and memo buttons do. The content is
// all in the template.
#pragma once

#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class View;

class InstructionDialog : public DialogBase {
public:
    View* closeButton = nullptr;

    void OnCloseButtonClicked();

    static void Describe(ClassBuilder<InstructionDialog>& c) {
        c.Field("closeButton", &InstructionDialog::closeButton);
        c.Handler("OnCloseButtonClicked", &InstructionDialog::OnCloseButtonClicked);
    }

protected:
    void Start() override;
};

}  // namespace larkspur
