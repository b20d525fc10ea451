// Where the last keyword comes from: the grinning cat, told by the narrator. The content is all in
// the template.
#pragma once

#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class ExplanationDialog : public DialogBase {
public:
    void OnCloseButtonClicked();

    static void Describe(ClassBuilder<ExplanationDialog>& c) {
        c.Handler("OnCloseButtonClicked", &ExplanationDialog::OnCloseButtonClicked);
    }

protected:
    void Start() override;
};

}  // namespace larkspur
