#include "shell/pages/TitlePage.h"

#include <string>

#include "assets/PrefabNames.h"
#include "core/services/INavigator.h"
#include "save/DataModel.h"
#include "services/AdvertisingService.h"
#include "shell/pages/PageActions.h"
#include "shell/view/View.h"

namespace larkspur {

void TitlePage::Start() {
    if (optoutButton) optoutButton->SetActive(Advertising().RequiredConsent());
    if (continueButton) continueButton->SetInteractable(Data().ExistsSaveData());
    Advertising().HideBanner();
    PageActions::StartAdditionalLoad();
}

Task<void> TitlePage::LeaveAsync(std::string path) {
    // A second tap while the load is awaited would navigate twice.
    if (leaving_) co_return;
    leaving_ = true;
    co_await PageActions::WaitForAdditionalLoadAsync();
    Navigator().NavigateTo(path, {}, true, false);
    Advertising().ShowBanner();
}

Task<void> TitlePage::OnNewGameButtonClicked() {
    if (leaving_) co_return;
    {
        // The reset and the fresh save are one commit: a kill in between would keep the old game.
        auto action = Data().BeginTransaction();
        Data().Initialize();
        Data().Save();
    }
    co_await LeaveAsync(std::string(PrefabNames::OpeningPage));
}

Task<void> TitlePage::OnContinueButtonClicked() { co_await LeaveAsync(std::string(PrefabNames::GamePage)); }

Task<void> TitlePage::OnSettingsButtonClicked() {
    // Opened from here the dialog has no way back to the title.
    co_await Navigator().OpenAsync(std::string(PrefabNames::SettingsDialog), std::string(PrefabNames::TitlePage));
}

void TitlePage::OnOptoutButtonClicked() { Navigator().NavigateTo(PrefabNames::OptoutPage, {}, false, false); }

void TitlePage::OnOtherAppsButtonClicked() { PageActions::OpenOtherApps(); }

Task<void> TitlePage::OnShareButtonClicked() { co_await PageActions::ShareAsync(false); }

void TitlePage::OnReviewButtonClicked() { PageActions::OpenReview(); }

}  // namespace larkspur
