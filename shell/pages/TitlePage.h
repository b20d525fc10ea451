// The title page: new game, continue, settings, the consent question again (where the region asks
// for consent), and the store and share buttons. It starts the second load when it shows and waits
// for it only when the player leaves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/async/Task.h"
#include "shell/pages/StartupNotices.h"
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

    // The back key on the title page: asks whether to quit and calls `quit` on yes. A second
    // press while the question is open does nothing (the question's own back closes nothing:
    // it waits for an answer).
    void AskToQuit(std::function<void()> quit);
    bool IsAskingToQuit() const { return askingToQuit_; }
    // Asks whether to quit; without `quit` (a phone) the key is the system's.
    BackKeyResult OnBackKey(const std::function<void()>& quit) override;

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
    Task<void> ShowNoticesAsync(std::vector<StartupNotice> notices);
    Task<void> AskToQuitAsync(std::function<void()> quit);
    bool leaving_ = false;
    bool askingToQuit_ = false;
};

}  // namespace larkspur
