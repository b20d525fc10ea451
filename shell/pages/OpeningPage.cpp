/*
 * Two button handlers: settings opens its dialog with the title page's path as parameter, next
 * fades to the game page without an interstitial.
 */
#include "shell/pages/OpeningPage.h"

#include <string>

#include "core/names/PrefabNames.h"
#include "core/services/INavigator.h"

namespace larkspur {

Task<void> OpeningPage::OnSettingsButtonClicked() {
    co_await Navigator().OpenAsync(std::string(PrefabNames::SettingsDialog), std::string(PrefabNames::TitlePage));
}

void OpeningPage::OnNextButtonClicked() { Navigator().NavigateTo(PrefabNames::GamePage, {}, true, false); }

}  // namespace larkspur
