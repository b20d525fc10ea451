// The opening story before a new game; next goes on to the game page.
#pragma once

#include "core/async/Task.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class View;

class OpeningPage : public NavigatableBase {
public:
    View* nextButton = nullptr;

    Task<void> OnSettingsButtonClicked();
    void OnNextButtonClicked();

    static void Describe(ClassBuilder<OpeningPage>& c) {
        c.Field("nextButton", &OpeningPage::nextButton);
        c.Handler("OnSettingsButtonClicked", &OpeningPage::OnSettingsButtonClicked);
        c.Handler("OnNextButtonClicked", &OpeningPage::OnNextButtonClicked);
    }
};

}  // namespace larkspur
