/*
 * Opens the title page in a PageWorld, taps its buttons by view path and compares what the world
 * recorded: navigations, dialogs, analytics events, captures and shares. Time moves only as a test
 * runs frames or advances the clock, so waits can be measured in milliseconds. Showing the page
 * starts a second text load that stays pending until texts.releaseLoad is set, and leaving for the
 * opening or game page depends on it. Saves, language and services are therefore mostly set up
 * before the page opens.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "core/DependencyContainer.h"
#include "shell/dialogs/MessageRequest.h"
#include "shell/pages/StartupNotices.h"
#include "shell/pages/TitlePage.h"
#include "shell/view/Button.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TitlePageTest : public ::testing::Test {
protected:
    // Takes the world as a parameter because tests that loop over cases build a new one per round
    // instead of using w.
    View& OpenTitle(PageWorld& world) {
        View& page = world.Open(PrefabNames::TitlePage);
        world.Frame();
        return page;
    }
    PageWorld w;
};

TEST_F(TitlePageTest, ContinueTakesInputOnlyWithASavedGame) {
    for (bool saved : {false, true}) {
        PageWorld world;
        if (saved) world.world.NewGame();
        // With the load released, nothing but the disabled button can keep the unsaved case from
        // navigating.
        world.texts.releaseLoad = true;
        View& page = OpenTitle(world);
        View& resume = PageWorld::Find(page, "Art/Continue");
        EXPECT_EQ(resume.GetButton()->Interactable(), saved);
        world.Tap(resume);
        world.Frames(3);
        EXPECT_EQ(world.navigator.NavigationPaths(),
                  saved ? std::vector<std::string>{"Prefabs/Pages/GamePage fade"} : std::vector<std::string>{})
            << (saved ? "with" : "without") << " a saved game";
    }
}

TEST_F(TitlePageTest, TheConsentButtonShowsOnlyWhereTheRegionAsksForConsent) {
    for (const auto& [locale, shown] :
         {std::pair{"ja-JP", false}, std::pair{"de-DE", true}, std::pair{"en-US", false}, std::pair{"fr-FR", true}}) {
        // The locale goes in at construction, so the region is settled before the page decides
        // whether to show the button.
        PageWorld world({locale});
        View& page = OpenTitle(world);
        View& optout = PageWorld::Find(page, "Art/Optout");
        EXPECT_EQ(optout.ActiveSelf(), shown) << locale;
        if (!shown) continue;
        world.Tap(optout);
        EXPECT_THAT(world.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/OptoutPage")) << locale;
    }
}

TEST_F(TitlePageTest, ShowingItHidesTheBannerAndStartsTheSecondLoadWhichOutlivesThePage) {
    // Shown first, so that finding it hidden below is the page's doing.
    w.advertising->ShowBanner();
    View& page = OpenTitle(w);
    EXPECT_FALSE(w.advertising->IsShowBanner());
    EXPECT_EQ(w.texts.additionalLoads, 1);
    EXPECT_FALSE(w.navigator.loading) << "the player can use the page while the load runs";

    // The load is still held back here. It is released only after the page is gone, so it can
    // complete only if it doesn't depend on the page.
    page.Destroy();
    w.Frames(2);
    w.texts.releaseLoad = true;
    w.Frames(2);
    EXPECT_TRUE(w.texts.loadCompleted);
}

TEST_F(TitlePageTest, NewGameResetsTheSaveAndWaitsForTheSecondLoadBehindTheLoadingIndicator) {
    w.world.NewGame();
    // Marks the old save: the flag must be gone after the new game, while save data as such still
    // exists.
    w.world.data->SetGetCarrot(true);
    View& page = OpenTitle(w);
    w.advertising->HideBanner();

    w.Tap(PageWorld::Find(page, "Art/NewGame"));
    EXPECT_FALSE(w.world.data->GetCarrot()) << "the saved game starts again";
    EXPECT_TRUE(w.world.data->ExistsSaveData());
    // About half a second with the load held back, enough to show that the page really waits and
    // doesn't go on after a few frames.
    w.Frames(30);
    EXPECT_TRUE(w.navigator.loading);
    EXPECT_THAT(w.navigator.navigations, IsEmpty());
    EXPECT_FALSE(w.advertising->IsShowBanner());

    // A second tap while waiting changes nothing.
    w.Tap(PageWorld::Find(page, "Art/NewGame"));
    w.texts.releaseLoad = true;
    const int64_t released = w.NowMs();
    w.Frames(3);
    EXPECT_FALSE(w.navigator.loading);
    EXPECT_THAT(w.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/OpeningPage fade"));
    EXPECT_TRUE(w.advertising->IsShowBanner());
    // One change on and one off. A second wait started by the second tap would have added to them.
    ASSERT_EQ(w.navigator.loadingChanges.size(), 2u);
    EXPECT_TRUE(w.navigator.loadingChanges[0].second);
    EXPECT_FALSE(w.navigator.loadingChanges[1].second);
    // Checked every frame: it goes on within a frame or two of the load finishing.
    EXPECT_LE(w.navigator.navigations[0].atMs - released, 34);
}

TEST_F(TitlePageTest, ContinueGoesToTheGamePageAtOnceWhenTheLoadIsDone) {
    w.world.NewGame();
    w.world.data->SetGetCarrot(true);
    w.texts.releaseLoad = true;
    View& page = OpenTitle(w);
    // Lets the released load finish before the tap, so that continue has nothing to wait for and
    // must navigate within one frame.
    w.Frames(2);
    ASSERT_TRUE(w.texts.loadCompleted);
    const int64_t tapped = w.NowMs();
    w.Tap(PageWorld::Find(page, "Art/Continue"));
    EXPECT_THAT(w.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/GamePage fade"));
    EXPECT_LE(w.navigator.navigations[0].atMs - tapped, 17);
    EXPECT_TRUE(w.world.data->GetCarrot()) << "continue keeps the saved game";
    EXPECT_FALSE(w.navigator.loading);
}

TEST_F(TitlePageTest, SettingsOpensTheDialogWithoutTheWayBackToTheTitle) {
    View& page = OpenTitle(w);
    w.Tap(PageWorld::Find(page, "Art/Settings"));
    ASSERT_EQ(w.navigator.dialogs.size(), 1u);
    EXPECT_EQ(w.navigator.dialogs[0].path, PrefabNames::SettingsDialog);
    // The dialog is told which page opened it, and hides its way back to the title accordingly.
    // The cast throws unless the parameter is exactly a std::string.
    EXPECT_EQ(std::any_cast<std::string>(w.navigator.dialogs[0].parameter), PrefabNames::TitlePage);
    auto open = w.navigator.OpenDialogs();
    ASSERT_EQ(open.size(), 1u);
    w.Frame();
    EXPECT_FALSE(PageWorld::Find(*open[0], "Panel/BackToTitle").ActiveSelf());

    w.Tap(PageWorld::Find(*open[0], "Panel/Close"));
    w.Frames(2);
    EXPECT_TRUE(w.navigator.OpenDialogs().empty());
    // Closing gives one result without a value.
    EXPECT_THAT(w.navigator.results, ElementsAre(std::nullopt));
    EXPECT_EQ(w.world.sound.SoundPaths().back(), AudioNames::Close);
}

TEST_F(TitlePageTest, ShareWaitsThenCapturesAFreshPictureThenSharesTheTextWithIt) {
    const auto image = w.world.dir.Path() / "image.png";
    // Planted at the path the capture will use, so that the check for an old file has something to
    // find.
    std::ofstream(image) << "an old capture";
    View& page = OpenTitle(w);
    const bool bannerBefore = w.advertising->IsShowBanner();
    const int64_t tapped = w.NowMs() + 16;  // the tap is routed in the next frame
    w.Tap(PageWorld::Find(page, "Art/Share"));
    EXPECT_THAT(w.analyticsSdk.events, ElementsAre("share"));
    EXPECT_THAT(w.analyticsSdk.parameterCounts, ElementsAre(0u));

    // The capture is due 500 ms after the tap, give or take 17. At 480 it can't have happened yet,
    // and at 480 + 60 = 540 it must have.
    w.Advance(480);
    EXPECT_TRUE(w.capture.captures.empty());
    w.Advance(60);
    ASSERT_EQ(w.capture.captures.size(), 1u);
    const auto& capture = w.capture.captures[0];
    EXPECT_NEAR(capture.atMs - tapped, 500, 17);
    EXPECT_EQ(capture.path, image);
    EXPECT_FALSE(capture.oldFileWasThere) << "the old picture goes before the capture";
    EXPECT_EQ(capture.bannerShown, bannerBefore) << "the title page leaves the banner as it is";
    EXPECT_TRUE(w.shareSheet.shares.empty());

    // The share follows the capture by 700 ms, at most 717 with the tolerance, so 720 more is
    // enough.
    w.Advance(720);
    ASSERT_EQ(w.shareSheet.shares.size(), 1u);
    const auto& shared = w.shareSheet.shares[0];
    EXPECT_NEAR(shared.atMs - capture.atMs, 700, 17);
    EXPECT_EQ(shared.text,
              "脱出ゲーム ラークスパー\n【iOS】https://apps.example.com/larkspur-ios\n"
              "【Android】https://play.google.com/store/apps/details?id=com.example.larkspur\n#クイルメア");
    // The store addresses are already part of the text, so the separate link stays empty.
    EXPECT_EQ(shared.link, "");
    EXPECT_EQ(shared.imagePath, image.string());
    EXPECT_TRUE(std::filesystem::exists(image));
    EXPECT_TRUE(w.advertising->IsSkipInterstitial());
}

TEST_F(TitlePageTest, TheShareTextIsComposedInTheLanguageOfTheMomentTheButtonWasTapped) {
    w.texts.ChangeLanguage(Language::English);
    View& page = OpenTitle(w);
    w.Tap(PageWorld::Find(page, "Art/Share"));
    // Changed while the share is still waiting. The English text below shows that it was composed
    // before the waits and not when the sheet opens.
    w.texts.ChangeLanguage(Language::Japanese);
    // Covers both waits, 500 + 700 = 1200 ms, with some frames to spare.
    w.Advance(1300);
    ASSERT_EQ(w.shareSheet.shares.size(), 1u);
    EXPECT_EQ(w.shareSheet.shares[0].text,
              "Escape game Larkspur\n【iOS】https://apps.example.com/larkspur-ios\n"
              "【Android】https://play.google.com/store/apps/details?id=com.example.larkspur\n#Quillmere");
}

TEST_F(TitlePageTest, ShareWithoutACaptureServiceSharesTheTextAlone) {
    // Removed before the page opens; the share must still go out, with an empty image path and a
    // line in the log.
    DependencyContainer::Instance().Unregister<IScreenCapture>(w.capture);
    PageLog log;
    View& page = OpenTitle(w);
    w.Tap(PageWorld::Find(page, "Art/Share"));
    w.Advance(1300);
    ASSERT_EQ(w.shareSheet.shares.size(), 1u);
    EXPECT_EQ(w.shareSheet.shares[0].imagePath, "");
    EXPECT_TRUE(log.Contains("no screen capture"));
}

// A player who started the game from a menu never sees standard error: what went wrong at the
// start is shown once, on the title page, in the player's language.
TEST_F(TitlePageTest, StartUpNoticesAreShownOnceEachInOrder) {
    StartupNotices notices;
    notices.Add({LocalizeResource::NoticeSaveDamaged, "savedata.db.damaged-20260101T120000Z"});
    notices.Add({LocalizeResource::NoticeNoSound, {}});
    // The container refers to this local object, which the page empties as it shows the notices.
    // It has to be unregistered before the test ends and the object goes away.
    DependencyContainer::Instance().Register<StartupNotices>(notices);
    w.texts.ChangeLanguage(Language::English);
    View& page = OpenTitle(w);
    w.Frames(2);

    for (const char* expected : {"NoticeSaveDamaged", "NoticeNoSound"}) {
        ASSERT_EQ(w.navigator.OpenDialogs().size(), 1u) << "one at a time: " << expected;
        // Navigator.dialogs keeps the dialogs opened so far, even closed ones, while OpenDialogs
        // holds those on screen. The last entry is therefore the notice now showing.
        const auto& request = std::any_cast<const MessageRequest&>(w.navigator.dialogs.back().parameter);
        EXPECT_EQ(request.Message(), w.texts.Text(Language::English, *EnumFromName<LocalizeResource>(expected)));
        if (std::string_view(expected) == "NoticeSaveDamaged") {
            EXPECT_EQ(request.SubMessage(), "savedata.db.damaged-20260101T120000Z") << "says where the old file went";
        }
        // Closing one notice is what brings up the next, which needs a few frames to open.
        w.Tap(PageWorld::Find(*w.navigator.OpenDialogs().back(), "Backdrop"));
        w.Frames(2);
    }
    EXPECT_TRUE(w.navigator.OpenDialogs().empty());
    EXPECT_TRUE(notices.Empty());

    // Back on the title page later: nothing again.
    page.Destroy();
    w.Frame();
    OpenTitle(w);
    w.Frames(2);
    // Still the two from the first visit, as the record of opened dialogs doesn't shrink when they
    // close.
    EXPECT_EQ(w.navigator.dialogs.size(), 2u);
    DependencyContainer::Instance().Unregister<StartupNotices>(notices);
}

TEST_F(TitlePageTest, TheBackKeyAsksWhetherToQuitAndOnlyYesQuits) {
    // Option 0 is Yes and option 1 is No, in the order of the labels checked below.
    for (const auto& [option, quits] : {std::pair{0, true}, std::pair{1, false}}) {
        PageWorld world;
        View& page = OpenTitle(world);
        auto* title = page.GetBehaviour<TitlePage>();
        ASSERT_NE(title, nullptr);
        int quit = 0;
        title->AskToQuit([&quit] { ++quit; });
        // It counts on the same variable, so if this callback were kept as well, Yes would give 2
        // instead of 1.
        title->AskToQuit([&quit] { ++quit; });  // a second press while it asks
        world.Frames(2);
        ASSERT_EQ(world.navigator.OpenDialogs().size(), 1u) << "asked once";
        const auto& request = std::any_cast<const MessageRequest&>(world.navigator.dialogs.back().parameter);
        EXPECT_EQ(request.OptionLabels(), (std::vector<LocalizeResource>{LocalizeResource::Yes, LocalizeResource::No}));
        world.Tap(PageWorld::Find(*world.navigator.OpenDialogs().back(), "Panel/Options/Option" + std::to_string(option)));
        world.Frames(2);
        EXPECT_EQ(quit, quits ? 1 : 0) << "option " << option;
        // Cleared by either answer, so that after No the back key can ask again.
        EXPECT_FALSE(title->IsAskingToQuit());
    }
}

}  // namespace
}  // namespace larkspur::testing
