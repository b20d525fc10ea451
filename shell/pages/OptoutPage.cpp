/*
 * Both answer buttons run the same sequence, AnswerAsync, with true or false: store the answer,
 * switch analytics, bring the adverts up to date, then leave for the title page. The other two
 * buttons open the privacy policy and the settings and leave the answer alone.
 */
#include "shell/pages/OptoutPage.h"

#include <exception>
#include <string>

#include "core/names/PrefabNames.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/services/INavigator.h"
#include "core/services/IResourceProvider.h"
#include "save/DataModel.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "shell/pages/PageActions.h"

namespace larkspur {

Task<void> OptoutPage::AnswerAsync(bool personalizable) {
    // The adverts are set up once per answer; a second tap while they start does nothing.
    if (answering_) co_return;
    answering_ = true;
    Data().SetIsPersonalizable(personalizable);
    // A failure here is logged and passed over, so the player still gets to the title page.
    try {
        Firebase().SetAnalytics(personalizable);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("consent: switching analytics {0} failed: {1}", personalizable ? "on" : "off", e.what());
    }
    // Only the first start has to be awaited; adverts already running just get a new request.
    if (Advertising().Initialized())
        Advertising().RefreshRequest();
    else
        co_await Advertising().InitializeAsync();
    Navigator().NavigateTo(PrefabNames::TitlePage, {}, false, true);
}

Task<void> OptoutPage::OnYesButtonClicked() { co_await AnswerAsync(true); }

Task<void> OptoutPage::OnNoButtonClicked() { co_await AnswerAsync(false); }

void OptoutPage::OnPlivacyPolicyButtonClicked() {
    const InputHold hold = Model().HoldInput();
    Advertising().SetIsSkipInterstitial(true);
    PageActions::OpenPrivacyPolicy();
}

Task<void> OptoutPage::OnSettingsButtonClicked() {
    co_await Navigator().OpenAsync(std::string(PrefabNames::SettingsDialog), std::string(PrefabNames::TitlePage));
}

}  // namespace larkspur
