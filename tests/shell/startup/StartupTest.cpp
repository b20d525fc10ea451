/*
 * Builds a ShellWorld around the game, lets it start up, and checks which page is asked for, which
 * services run and what lands in the saved game. The options carry the region, the first screen
 * and a prepare step that edits assets or the store, so they are filled in before the world is
 * constructed; Boot then carries the start-up on to its first page. The first two tests need no
 * world and check static functions against tables. The last ones go on from the title page, or
 * take the world down and read the saved data again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assets/SoundMixer.h"
#include "model/DependencyObject.h"
#include "model/GameModel.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "save/DataModel.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "shell/startup/Bootstrap.h"
#include "shell/startup/Screens.h"
#include "tests/shell/support/ShellWorld.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(Bootstrap, DevicesLessThan1280PixelsHighRenderAt1280) {
    struct Case {
        PixelSize screen, render;
    };
    // A height of 1280 or more is left alone. A smaller one becomes 1280 and the width is scaled
    // by the same factor, with the fraction dropped: 2400 * 1280 / 1080 = 2844.4 gives 2844, and
    // 1080 * 1280 / 1279 = 1080.8 gives 1080, where rounding would give 1081. Only the height
    // counts, so the landscape 2400x1080 is scaled up too.
    const Case cases[] = {
        {{720, 1280}, {720, 1280}},   {{1080, 2400}, {1080, 2400}}, {{360, 640}, {720, 1280}},
        {{480, 800}, {768, 1280}},    {{2400, 1080}, {2844, 1280}}, {{1600, 2560}, {1600, 2560}},
        {{1080, 1279}, {1080, 1280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        EXPECT_EQ(Bootstrap::RenderResolution(c.screen), c.render);
    }
}

TEST(GameHost, TheDeviceLanguageIsJapaneseOnlyForAJapaneseLocale) {
    for (const char* ja : {"ja", "ja-JP", "ja_JP.UTF-8", "JA-jp"})
        EXPECT_EQ(GameHost::LanguageOfLocale(ja), Language::Japanese) << ja;
    // "jam" begins with the right two letters but is another language code, so a plain prefix test
    // would fail here; the empty string and "j" are shorter than the code looked for.
    for (const char* other : {"en-US", "", "C", "jam", "de_DE", "j"})
        EXPECT_EQ(GameHost::LanguageOfLocale(other), Language::English) << other;
}

class StartupTest : public ::testing::Test {
protected:
    static ShellWorldOptions Region(std::string region) {
        ShellWorldOptions o;
        o.region = std::move(region);
        return o;
    }
    // Frames until the start-up has asked for its first page (or failed).
    static void RunStartUp(ShellWorld& w) {
        // A failed start-up ends this wait as well, so the caller has to check the phase itself.
        w.RunUntil([&] { return w.Host().Startup().phase != StartupStatus::Phase::Running; }, 30'000, "the start-up");
    }
};

TEST_F(StartupTest, WithNoConsentToAskItRecordsConsentAndShowsTheTitlePage) {
    ShellWorld w(Region("JP"));
    // Every load of the initial one happens behind the loading indicator.
    std::vector<std::string> uncovered;
    // Set before Boot so that the start-up's loads are seen. Loads after the resources are
    // initialised are ignored, and a load while there is no main view yet counts as uncovered.
    w.Host().Resources().SetLoadObserver([&](AssetKind, std::string_view path) {
        if (w.Host().Resources().IsInitialized()) return;
        MainView* main = w.Host().Navigator();
        if (!main || !main->IsLoading()) uncovered.emplace_back(path);
    });
    w.Boot();

    const auto& status = w.Host().Startup();
    EXPECT_EQ(status.phase, StartupStatus::Phase::FirstPageRequested);
    EXPECT_EQ(status.firstPage, "Prefabs/Pages/TitlePage");
    EXPECT_EQ(w.Main().LastRequestedPage(), "Prefabs/Pages/TitlePage");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(uncovered.empty()) << uncovered.front();
    EXPECT_FALSE(w.Main().IsLoading());

    // The services were started on the way.
    EXPECT_EQ(CachedService<ProjectSettings>(), &w.Host().Settings());
    EXPECT_TRUE(w.Host().Resources().IsInitialized());
    EXPECT_TRUE(w.Host().PlatformServices().Firebase().IsInitialized());
    EXPECT_FLOAT_EQ(w.audio.GlobalVolume(), SoundMixer::GlobalVolume) << "the mixer was initialised";
    // Advertising may become ready later than the first page, so it is waited for, not checked at
    // once.
    w.RunUntil([] { return Services::Advertising().Initialized(); }, 5000, "advertising to start");

    // Consent was taken as given, and saved.
    EXPECT_EQ(w.Host().Data().IsPersonalizable(), std::optional<bool>(true));
    // Looks in the store itself, because the model could hold the answer in memory without having
    // written it.
    EXPECT_TRUE(w.store->HasKey(DataModel::IsPersonalizableKey));

    // The start-up screen is gone; the main screen and the long-lived object stay.
    EXPECT_THAT(w.Host().GetScreens().Loaded(), ElementsAre("Main"));
    EXPECT_EQ(w.Find("Bootstrap"), nullptr);
    EXPECT_NE(w.Find("DontDestroy"), nullptr);
}

TEST_F(StartupTest, InARegionThatAsksForConsentTheConsentPageComesFirst) {
    ShellWorld w(Region("FR"));
    w.Boot();
    EXPECT_EQ(w.Host().Startup().firstPage, "Prefabs/Pages/OptoutPage");
    EXPECT_EQ(w.Main().LastRequestedPage(), "Prefabs/Pages/OptoutPage");
    // Something that must not happen cannot be waited for, so a fixed stretch of time passes
    // before the check.
    w.AdvanceMs(2000);
    EXPECT_FALSE(Services::Advertising().Initialized()) << "not before the player has answered";
    // An empty optional means not answered yet, which is different from a stored false.
    EXPECT_EQ(w.Host().Data().IsPersonalizable(), std::nullopt);
}

TEST_F(StartupTest, AnAnsweredConsentQuestionLeadsToTheTitlePageWhereverThePlayerIs) {
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        ShellWorldOptions o = Region("FR");
        o.prepare = [answer](OverlayAssets&, IPreferenceStore& store) {
            store.SetInt(DataModel::IsPersonalizableKey, answer);
            store.Flush();
        };
        ShellWorld w(o);
        w.Boot();
        EXPECT_EQ(w.Main().LastRequestedPage(), "Prefabs/Pages/TitlePage");
        // Advertising starts after either answer: 0 is read back as false, not as an empty
        // optional, so it counts as answered.
        w.RunUntil([] { return Services::Advertising().Initialized(); }, 5000, "advertising to start");
        EXPECT_EQ(w.Host().Data().IsPersonalizable(), std::optional<bool>(answer == 1)) << "the answer stands";
    }
}

TEST_F(StartupTest, TheSavedLanguageIsInForceBeforeTheFirstPage) {
    ShellWorldOptions o;
    o.prepare = [](OverlayAssets&, IPreferenceStore& store) {
        store.SetInt(DataModel::LanguageKey, static_cast<int32_t>(Language::English));
        store.Flush();
    };
    ShellWorld w(o);
    w.Boot();
    EXPECT_EQ(w.Host().Resources().Language(), Language::English);
    EXPECT_EQ(w.Host().Resources().CurrentLocalizeTexts().at(LocalizeResource::NewGame), "New Game");
    // No frame runs between the switch and the lookup, so the new language has to be in force when
    // the call returns.
    w.Host().Resources().ChangeLanguage(Language::Japanese);
    EXPECT_EQ(w.Host().Resources().CurrentLocalizeTexts().at(LocalizeResource::NewGame), "はじめから");
}

TEST_F(StartupTest, ABrokenTextTableEndsTheStartUpWithAMessageNamingTheFileAndTheKey) {
    ShellWorldOptions o;
    o.prepare = [](OverlayAssets& assets, IPreferenceStore&) {
        FileAssetLoader cooked(CookedAssetFolder());
        const auto bytes = cooked.Read("Texts/English", AssetKind::TextTable);
        auto table = nlohmann::json::parse(bytes.begin(), bytes.end());
        // Taking out a single key leaves the table valid JSON, so the failure comes from the
        // missing key and not from parsing.
        table.erase("HintScrew");
        assets.Replace(AssetKind::TextTable, "Texts/English", Bytes(table.dump()));
    };
    ShellWorld w(o);
    RunStartUp(w);
    const auto& status = w.Host().Startup();
    EXPECT_EQ(status.phase, StartupStatus::Phase::Failed);
    EXPECT_THAT(status.error, HasSubstr("Texts/English.json"));
    EXPECT_THAT(status.error, HasSubstr("HintScrew"));
    // Gives a page request that comes late the chance to show up before the check that there is
    // none.
    w.Frames(10);
    EXPECT_EQ(w.Main().LastRequestedPage(), "") << "no page after a failed start-up";
}

TEST_F(StartupTest, TheMainScreenOpenedOnItsOwnStartsTheGameThroughTheStartUpScreen) {
    ShellWorldOptions o;
    o.firstScreen = "Main";
    ShellWorld w(o);
    // Checked before Boot: constructing the world is enough for the swap, and Boot then leads back
    // to the main screen.
    EXPECT_THAT(w.Host().GetScreens().Loaded(), ElementsAre("Bootstrap")) << "the main screen put it in its place";
    w.Boot();
    EXPECT_EQ(w.Host().Startup().phase, StartupStatus::Phase::FirstPageRequested);
    EXPECT_THAT(w.Host().GetScreens().Loaded(), ElementsAre("Main"));
}

TEST_F(StartupTest, TheCookedTitlePageIsWhatTheStartUpShows) {
    ShellWorld w;
    w.Boot();
    ASSERT_NE(w.CurrentPage(), nullptr) << "Prefabs/Pages/TitlePage did not load; see the log";
    EXPECT_EQ(w.Main().CurrentPagePath(), "Prefabs/Pages/TitlePage");
    EXPECT_EQ(w.CurrentPage()->ClassName(), "TitlePage");
    EXPECT_TRUE(w.Main().IsInteractable());
    EXPECT_TRUE(w.presenter.presented.empty()) << "the first page comes without an advert";
}

// The way a player goes on from the first page: the second load, then the opening.
TEST_F(StartupTest, ANewGameFromTheTitlePageWaitsForTheSecondLoadAndOpensTheOpening) {
    ShellWorld w;
    w.Boot();
    // The tap has to come while the second load is still running; if it were already complete, the
    // test would pass without any waiting having been tested.
    ASSERT_FALSE(w.Host().Resources().IsLoadCompleted()) << "the title page's load takes a few frames";
    View* newGame = w.Find("Main/UI/Viewport/TitlePage/Art/NewGame");
    ASSERT_NE(newGame, nullptr);
    w.TapView(*newGame);
    bool sawLoading = false;
    w.RunUntil(
        [&] {
            // Remembers that the indicator was seen in any frame, since it may be gone again by
            // the time the wait ends.
            sawLoading = sawLoading || w.Main().IsLoading();
            return w.Main().CurrentPagePath() == "Prefabs/Pages/OpeningPage";
        },
        10'000, "the opening page");
    EXPECT_TRUE(sawLoading);
    EXPECT_TRUE(w.Host().Resources().IsLoadCompleted());
    w.Settle();
    EXPECT_FALSE(w.Main().IsLoading());
    EXPECT_TRUE(w.Main().IsInteractable());
}

TEST_F(StartupTest, OnlyACleanShutdownKeepsWhatWasNotFlushed) {
    const auto file = [](ShellWorld& w) { return w.dir.Path() / "savedata.db"; };
    for (bool clean : {true, false}) {
        SCOPED_TRACE(clean ? "clean" : "killed");
        ShellWorld w;
        w.Boot();
        w.store->SetInt("unflushed", 5);
        if (clean) w.Host().Shutdown();
        // Without Shutdown, destroying the host and the store must not commit the pending write.
        // The host goes before the store it works on, and both are gone before the file is
        // reopened, so the check sees only what reached the disk.
        w.host.reset();
        w.store.reset();
        auto reopened = SqlitePreferenceStore::Open(file(w));
        // A store not backed by the file would lack the key too, and the killed case would then
        // pass for the wrong reason.
        ASSERT_TRUE(reopened.persistent);
        EXPECT_EQ(reopened.store->HasKey("unflushed"), clean);
    }
}

TEST_F(StartupTest, ARestartContinuesFromTheSavedGame) {
    ShellWorld w;
    w.Boot();
    // The test flushes nothing itself, so the language has to reach the saved game through the
    // setter or the restart.
    w.Host().Data().SetLanguage(Language::English);
    w.Restart();
    w.Boot();
    EXPECT_EQ(w.Host().Resources().Language(), Language::English);
    EXPECT_EQ(w.Host().Startup().phase, StartupStatus::Phase::FirstPageRequested);
}

}  // namespace
}  // namespace larkspur::testing
