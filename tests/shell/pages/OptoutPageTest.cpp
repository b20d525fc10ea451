/*
 * Taps the answers on the consent page and checks that the choice reaches the stored data, the
 * analytics switch and the advert requests, and that the page moves on to the title. The answer
 * tests run for both Yes and No: before the adverts start, with them already running, and with a
 * failing analytics switch. The remaining tests cover a second tap during the first answer, the
 * privacy policy link and the settings dialog.
 */
#include <gtest/gtest.h>

#include "core/names/PrefabNames.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;

struct AnswerCase {
    const char* button;
    bool personalizable;
};

class ConsentAnswerTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    ConsentAnswerTest() : w({"de-DE"}) {}
    // Whether the latest request of a kind asks for non-personalised adverts.
    bool LatestAsksNonPersonalised(AdFormat format) const {
        const auto requests = w.ads.Requests(format);
        // ADD_FAILURE records the failure without leaving, since ASSERT can't be used in a
        // function that returns a value. The return below therefore tests for empty again before
        // calling back(). A request without "npa" counts as personalised.
        if (requests.empty()) ADD_FAILURE() << "no request";
        return !requests.empty() && requests.back().request.Extra("npa") &&
               *requests.back().request.Extra("npa") == "1";
    }
    PageWorld w;
};

TEST_P(ConsentAnswerTest, BeforeTheAdvertsStartTheAnswerIsSavedSwitchesAnalyticsAndStartsThem) {
    const auto& c = GetParam();
    View& page = w.Open(PrefabNames::OptoutPage);
    w.Frame();
    ASSERT_FALSE(w.advertising->Initialized());
    w.Tap(PageWorld::Find(page, c.button));
    EXPECT_EQ(w.world.data->IsPersonalizable(), c.personalizable);
    // Exactly one entry is expected: the switch is made once, with the answer given.
    EXPECT_THAT(w.analyticsSdk.collection, ElementsAre(c.personalizable));
    w.SettleAds();
    EXPECT_TRUE(w.advertising->Initialized());
    EXPECT_THAT(w.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/TitlePage ad"));
    EXPECT_EQ(LatestAsksNonPersonalised(AdFormat::Interstitial), !c.personalizable);
    EXPECT_EQ(LatestAsksNonPersonalised(AdFormat::Rewarded), !c.personalizable);
}

TEST_P(ConsentAnswerTest, OnceTheAdvertsRunTheAnswerRefreshesTheirRequests) {
    const auto& c = GetParam();
    // Stores the opposite answer first so that the change shows: for Yes the requests start with
    // "npa" at "1" and the latest ones must no longer have it.
    w.world.data->SetIsPersonalizable(!c.personalizable);
    w.InitializeAds();
    w.SettleAds();
    const size_t interstitials = w.ads.Requests(AdFormat::Interstitial).size();
    EXPECT_EQ(LatestAsksNonPersonalised(AdFormat::Interstitial), c.personalizable);

    View& page = w.Open(PrefabNames::OptoutPage);
    w.Frame();
    w.Tap(PageWorld::Find(page, c.button));
    w.SettleAds();
    EXPECT_EQ(w.world.data->IsPersonalizable(), c.personalizable);
    EXPECT_GT(w.ads.Requests(AdFormat::Interstitial).size(), interstitials);
    EXPECT_EQ(LatestAsksNonPersonalised(AdFormat::Interstitial), !c.personalizable);
    EXPECT_EQ(LatestAsksNonPersonalised(AdFormat::Rewarded), !c.personalizable);
    EXPECT_THAT(w.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/TitlePage ad"));
}

TEST_P(ConsentAnswerTest, AFailingAnalyticsSwitchIsLoggedAndTheAnswerGoesOn) {
    const auto& c = GetParam();
    // The failure must stay inside the switch: the answer is still saved and the page still moves
    // on.
    w.analyticsSdk.failCollectionSwitch = true;
    PageLog log;
    View& page = w.Open(PrefabNames::OptoutPage);
    w.Frame();
    w.Tap(PageWorld::Find(page, c.button));
    w.SettleAds();
    EXPECT_TRUE(log.Contains("analytics collection switch unavailable"));
    EXPECT_EQ(w.world.data->IsPersonalizable(), c.personalizable);
    EXPECT_THAT(w.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/TitlePage ad"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswerTest,
                         ::testing::Values(AnswerCase{"Art/Yes", true}, AnswerCase{"Art/No", false}),
                         [](const auto& info) { return info.param.personalizable ? "Yes" : "No"; });

class OptoutPageTest : public ::testing::Test {
protected:
    // The world is declared before the page, so it exists when the page is opened in it.
    OptoutPageTest() : w({"de-DE"}), page(w.Open(PrefabNames::OptoutPage)) { w.Frame(); }
    PageWorld w;
    View& page;
};

TEST_F(OptoutPageTest, ASecondAnswerWhileTheFirstRunsIsIgnored) {
    w.Tap(PageWorld::Find(page, "Art/Yes"));
    // No frame or advert work is run between the two taps, so the first answer is still under way.
    w.Tap(PageWorld::Find(page, "Art/No"));
    w.SettleAds();
    EXPECT_EQ(w.world.data->IsPersonalizable(), true);
    EXPECT_EQ(w.navigator.navigations.size(), 1u);
}

TEST_F(OptoutPageTest, ThePrivacyPolicyOpensInTheBrowserWithInputHeldMeanwhile) {
    std::vector<bool> interactable;
    auto subscription = w.world.model->InteractableChanged().Subscribe([&](bool v) { interactable.push_back(v); });
    bool heldWhileOpening = false;
    // Looks at the recorded changes at the moment the address is opened: exactly one so far, and
    // it switched input off.
    w.system.onOpenUrl = [&](std::string_view) { heldWhileOpening = interactable.size() == 1 && !interactable[0]; };
    w.Tap(PageWorld::Find(page, "Art/PrivacyPolicy"));
    EXPECT_THAT(w.system.openedUrls, ElementsAre("file:///opt/larkspur/assets/" +
                                                   w.texts.Text(Language::Japanese, LocalizeResource::PrivactPolicyUri)));
    EXPECT_TRUE(heldWhileOpening);
    EXPECT_THAT(interactable, ElementsAre(false, true));
    EXPECT_TRUE(w.advertising->IsSkipInterstitial());
}

TEST_F(OptoutPageTest, InputComesBackWhenTheBrowserFails) {
    // Input has to come back on the throwing path too, or the page would stay dead to taps after a
    // failed open.
    w.system.throwOnOpen = true;
    PageLog log;
    std::vector<bool> interactable;
    auto subscription = w.world.model->InteractableChanged().Subscribe([&](bool v) { interactable.push_back(v); });
    w.Tap(PageWorld::Find(page, "Art/PrivacyPolicy"));
    EXPECT_THAT(interactable, ElementsAre(false, true));
    EXPECT_TRUE(log.Contains("the system cannot open"));
}

TEST_F(OptoutPageTest, SettingsOpensWithoutTheWayBackToTheTitle) {
    w.Tap(PageWorld::Find(page, "Art/Settings"));
    ASSERT_EQ(w.navigator.dialogs.size(), 1u);
    // The title's path as parameter hides the way back, whereas the ending page passes nothing and
    // shows it. The any_cast throws unless the parameter is a std::string.
    EXPECT_EQ(std::any_cast<std::string>(w.navigator.dialogs[0].parameter), PrefabNames::TitlePage);
    w.Frame();
    EXPECT_FALSE(PageWorld::Find(*w.navigator.OpenDialogs().at(0), "Panel/BackToTitle").ActiveSelf());
}

}  // namespace
}  // namespace larkspur::testing
