#include "shell/pages/TitlePage.h"

#include <string>

#include "core/names/PrefabNames.h"
#include "core/DependencyContainer.h"
#include "core/Logger.h"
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
    if (auto* notices = DependencyContainer::Instance().Resolve<StartupNotices>(); notices && !notices->Empty())
        Spawn(ShowNoticesAsync(notices->Take()), "start-up notices");
}

Task<void> TitlePage::ShowNoticesAsync(std::vector<StartupNotice> notices) {
    // One after the other, each once: Take() emptied the list, so coming back to the title
    // page later shows nothing again.
    for (const auto& notice : notices)
        co_await Navigator().OpenMessageAsync(notice.message, std::vector<LocalizeResource>{}, notice.detail);
}

void TitlePage::AskToQuit(std::function<void()> quit) {
    if (askingToQuit_ || leaving_) return;
    askingToQuit_ = true;
    Spawn(AskToQuitAsync(std::move(quit)), "quit question");
}

BackKeyResult TitlePage::OnBackKey(const std::function<void()>& quit) {
    if (!quit) return {BackKeyResult::Action::ForSystem, {}};
    if (askingToQuit_ || leaving_) return {BackKeyResult::Action::None, "the title page is busy"};
    AskToQuit(quit);
    return {BackKeyResult::Action::AskedToQuit, {}};
}

Task<void> TitlePage::AskToQuitAsync(std::function<void()> quit) {
    std::vector<LocalizeResource> options{LocalizeResource::Yes, LocalizeResource::No};
    const auto answer = co_await Navigator().OpenMessageAsync(LocalizeResource::QuitQuestion, std::move(options), std::string());
    askingToQuit_ = false;
    if (answer == 0 && quit) {
        Logger::Log("title: the player chose to quit");
        quit();
    }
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
