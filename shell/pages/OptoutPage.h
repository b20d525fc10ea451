// The consent page: personalised adverts and analytics, yes or no. The answer is saved, switches
// analytics collection, starts or refreshes the adverts with it, and goes on to the title page.
#pragma once

#include "core/async/Task.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class OptoutPage : public NavigatableBase {
public:
    Task<void> OnYesButtonClicked();
    Task<void> OnNoButtonClicked();
    void OnPlivacyPolicyButtonClicked();
    Task<void> OnSettingsButtonClicked();

    static void Describe(ClassBuilder<OptoutPage>& c) {
        c.Handler("OnYesButtonClicked", &OptoutPage::OnYesButtonClicked);
        c.Handler("OnNoButtonClicked", &OptoutPage::OnNoButtonClicked);
        c.Handler("OnPlivacyPolicyButtonClicked", &OptoutPage::OnPlivacyPolicyButtonClicked);
        c.Handler("OnSettingsButtonClicked", &OptoutPage::OnSettingsButtonClicked);
    }

private:
    Task<void> AnswerAsync(bool personalizable);
    bool answering_ = false;
};

}  // namespace larkspur
