/*
 * Opens the ending page in a simulated page world and checks the hint count that appears after a
 * second, together with the stopped music and a jingle, and then what the page's buttons do. Hints
 * are put into the stored data before the page opens, and the tests move the clock by hand and
 * read the recorded sounds, dialogs, captures and shares. The fixture hands over the page after
 * that first second, when the jingle is already on record.
 */
#include <gtest/gtest.h>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "shell/view/Label.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;

// The test takes the hints from fixed arrays, so pictures may be at most 3 and messages at most 2;
// the count shown is their sum.
struct CountCase {
    int pictures;
    int messages;
    Language language;
    const char* shown;
};

class EndingHintCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(EndingHintCountTest, AfterASecondTheMusicStopsTheJinglePlaysAndTheHintCountShows) {
    const auto& c = GetParam();
    PageWorld w;
    w.texts.ChangeLanguage(c.language);
    const HintImage pictures[] = {HintImage::HintPuzzle01, HintImage::HintPuzzle02, HintImage::HintPuzzle03};
    for (int i = 0; i < c.pictures; ++i) w.world.data->UnlockHints().Add(pictures[i]);
    const LocalizeResource messages[] = {LocalizeResource::HintPuzzle01, LocalizeResource::HintCarrot};
    // Pictures and messages count separately even where their names match: two pictures and the
    // message HintPuzzle01 make 3.
    for (int i = 0; i < c.messages; ++i) w.world.data->ConfirmHints().Add(messages[i]);

    const int64_t opened = w.NowMs();
    View& page = w.Open(PrefabNames::EndingPage);
    const Label& count = *PageWorld::Find(page, "Art/HintCount").GetLabel();
    // 980 ms is just short of the second and 40 ms more is just past it, at 1020, so the text has
    // to appear in between.
    w.Advance(980);
    EXPECT_EQ(count.Text(), "");
    EXPECT_TRUE(w.world.sound.music.empty());
    w.Advance(40);
    EXPECT_EQ(count.Text(), c.shown);
    ASSERT_EQ(w.world.sound.music.size(), 1u);
    EXPECT_EQ(w.world.sound.music[0].what, "stop");
    // The tolerance of 17 ms is about one frame at 60 frames a second.
    EXPECT_NEAR(w.world.sound.music[0].atMs - opened, 1000, 17);
    ASSERT_EQ(w.world.sound.sounds.size(), 1u);
    EXPECT_EQ(w.world.sound.sounds[0], (TimedEvent{w.world.sound.music[0].atMs, std::string(AudioNames::Dora)}));
    EXPECT_EQ(w.navigator.transition.color, *Color::FromHtml("#101010FF"));
    EXPECT_FLOAT_EQ(w.navigator.transition.duration, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Counts, EndingHintCountTest,
                         ::testing::Values(CountCase{2, 1, Language::Japanese, "(3ヒントでクリア)"},
                                           CountCase{2, 1, Language::English, "(Clear with 3 Hint)"},
                                           CountCase{0, 0, Language::Japanese, "(ノーヒントでクリア)"},
                                           CountCase{0, 0, Language::English, "(Clear with No Hint)"},
                                           CountCase{0, 2, Language::English, "(Clear with 2 Hint)"},
                                           CountCase{1, 0, Language::Japanese, "(1ヒントでクリア)"}),
                         [](const auto& info) {
                             // Test names have to be unique, and the same counts occur in both
                             // languages, so the language is part of the name after
                             // "2Pictures1Messages".
                             return std::to_string(info.param.pictures) + "Pictures" +
                                    std::to_string(info.param.messages) + "Messages" +
                                    std::string(EnumName(info.param.language));
                         });

class EndingPageTest : public ::testing::Test {
protected:
    EndingPageTest() : page(w.Open(PrefabNames::EndingPage)) { w.Advance(1100); }
    PageWorld w;
    View& page;
};

// Makes its own world because the hint has to be stored before the page opens, and the fixture
// opens its page without one.
TEST(EndingPageCount, FollowsALaterChangeOfLanguage) {
    PageWorld w;
    w.world.data->UnlockHints().Add(HintImage::HintPuzzle01);
    View& page = w.Open(PrefabNames::EndingPage);
    w.Advance(1100);
    w.texts.ChangeLanguage(Language::English);
    EXPECT_EQ(PageWorld::Find(page, "Art/HintCount").GetLabel()->Text(), "(Clear with 1 Hint)");
}

TEST_F(EndingPageTest, SettingsOffersTheWayBackToTheTitle) {
    w.Tap(PageWorld::Find(page, "Art/Settings"));
    ASSERT_EQ(w.navigator.dialogs.size(), 1u);
    EXPECT_EQ(w.navigator.dialogs[0].path, PrefabNames::SettingsDialog);
    // With no parameter the settings dialog shows the way back to the title, as checked below.
    EXPECT_FALSE(w.navigator.dialogs[0].parameter.has_value());
    w.Frame();
    EXPECT_TRUE(PageWorld::Find(*w.navigator.OpenDialogs().at(0), "Panel/BackToTitle").ActiveSelf());
}

TEST_F(EndingPageTest, TheKeywordButtonOpensTheExplanation) {
    // The jingle has already sounded in the fixture, so the new sound is counted from here.
    const size_t before = w.world.sound.sounds.size();
    w.Tap(PageWorld::Find(page, "Art/LastPuzzleKeyword"));
    w.Frame();
    ASSERT_EQ(w.navigator.dialogs.size(), 1u);
    EXPECT_EQ(w.navigator.dialogs[0].path, PrefabNames::ExplanationDialog);
    ASSERT_EQ(w.world.sound.sounds.size(), before + 1);
    EXPECT_EQ(w.world.sound.sounds.back().what, AudioNames::Hint);
}

TEST_F(EndingPageTest, ShareTakesTheBannerOutOfThePictureAndBringsItBack) {
    w.advertising->ShowBanner();
    w.Tap(PageWorld::Find(page, "Art/Share"));
    EXPECT_FALSE(w.advertising->IsShowBanner());
    w.Advance(1300);
    ASSERT_EQ(w.capture.captures.size(), 1u);
    EXPECT_FALSE(w.capture.captures[0].bannerShown);
    ASSERT_EQ(w.shareSheet.shares.size(), 1u);
    EXPECT_TRUE(w.advertising->IsShowBanner());
    EXPECT_THAT(w.analyticsSdk.events, ElementsAre("share"));
}

}  // namespace
}  // namespace larkspur::testing
