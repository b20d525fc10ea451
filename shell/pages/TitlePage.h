// The title page: new game, continue, settings, the consent question again (where the region asks
// for consent), and the store and share buttons. It starts the second load when it shows and waits
// for it only when the player leaves.
#pragma once

#include <string>

#include "core/async/Task.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Button;
class View;

class TitlePage : public NavigatableBase {
public:
    View* optoutButton = nullptr;
    Button* continueButton = nullptr;

    Task<void> OnNewGameButtonClicked();
    Task<void> OnContinueButtonClicked();
    Task<void> OnSettingsButtonClicked();
    void OnOptoutButtonClicked();
    void OnOtherAppsButtonClicked();
    Task<void> OnShareButtonClicked();
    void OnReviewButtonClicked();

    static void Describe(ClassBuilder<TitlePage>& c) {
        c.Field("optoutButton", &TitlePage::optoutButton);
        c.Field("continueButton", &TitlePage::continueButton);
        c.Handler("OnNewGameButtonClicked", &TitlePage::OnNewGameButtonClicked);
        c.Handler("OnContinueButtonClicked", &TitlePage::OnContinueButtonClicked);
        c.Handler("OnSettingsButtonClicked", &TitlePage::OnSettingsButtonClicked);
        c.Handler("OnOptoutButtonClicked", &TitlePage::OnOptoutButtonClicked);
        c.Handler("OnOtherAppsButtonClicked", &TitlePage::OnOtherAppsButtonClicked);
        c.Handler("OnShareButtonClicked", &TitlePage::OnShareButtonClicked);
        c.Handler("OnReviewButtonClicked", &TitlePage::OnReviewButtonClicked);
    }

protected:
    void Start() override;

private:
    Task<void> LeaveAsync(std::string path);
    bool leaving_ = false;
};

}  // namespace larkspur
