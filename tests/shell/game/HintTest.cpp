/*
 * Drives the hint dialog with taps and simulated frames, and checks what comes of them: unlocked
 * pictures, messages, sounds, videos and opened image dialogs. A test first sets the stored hints
 * and the state of ads or network, then opens the dialog from the page's hint button and taps a
 * picture or the text hint. Frames are then run so that the question, the video and the reward can
 * follow one another. The outcome is read from the records kept by the one shell that the test
 * owns, and from the game data inside it. Ads and network must be set up before the tap, because
 * the tap decides which way the unlocking goes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/game/GameResources.h"
#include "shell/game/HintDialog.h"
#include "shell/game/HintImageButton.h"
#include "shell/view/Image.h"
#include "tests/shell/game/GameShellWorld.h"

namespace larkspur::testing::game {
namespace {

using ::testing::ElementsAre;

class HintTest : public ::testing::Test {
protected:
    // The shell already exists when this body runs, but its page does not, so the reset and the
    // confirmed start message are in place before OpenHints opens the page.
    HintTest() {
        FakeRoom::Reset();
        data.SetConfirmStartMessage(true);
    }

    // The page, and the hint dialog opened from its button as a player would.
    HintDialog& OpenHints() {
        // The page is opened on the first call alone; a later call in the same test reopens the
        // dialog over the same page and data.
        if (!shell.page) {
            shell.OpenPage();
            shell.Settle();
        }
        shell.TapView(*shell.page->GetView().Find("TopBar/Hint"));
        shell.Frame();  // the dialog starts
        HintDialog* dialog = shell.navigator.Top<HintDialog>();
        // A reference cannot stand for a missing dialog, so the helper throws, and the test fails
        // with this message instead of crashing on a null pointer.
        if (!dialog) throw std::runtime_error("no hint dialog");
        return *dialog;
    }
    std::vector<HintImage> Shown(const HintDialog& dialog) const {
        std::vector<HintImage> out;
        for (auto* b : dialog.Buttons()) out.push_back(b->Hint());
        return out;
    }
    // Runs frames until nothing waits for the player any more (at most `ms`).
    void Play(int64_t ms) { shell.AdvanceMs(ms); }
    bool MusicMuted() { return shell.mixer.MusicSource().IsMute(); }
    // Lists the pictures opened at full size, in the order they were requested. The path is tested
    // before the cast because the parameter is a std::any, and the cast throws if another kind of
    // dialog carries a different type.
    std::vector<std::string> ImageDialogs() const {
        std::vector<std::string> out;
        for (const auto& d : shell.navigator.dialogs)
            if (d.path == "Prefabs/Dialogs/ImageDialog") out.push_back(std::any_cast<std::string>(d.parameter));
        return out;
    }
    bool Heard(std::string_view path) const {
        const auto s = shell.SoundPaths();
        return std::find(s.begin(), s.end(), path) != s.end();
    }

    // Must stay declared before data, which is bound to an object inside it; members are
    // initialised in the order of declaration.
    GameShellWorld shell;
    DataModel& data = *shell.world.data;
};

TEST_F(HintTest, TheDialogShowsThePuzzleAtHandThenEveryPictureUnlockedBefore) {
    // Puzzle 1 is both the one at hand and already unlocked, which tests the merging: 5, 1, 3
    // becomes 1, 5, 3, with puzzle 1 moved to the front and not repeated.
    data.SetUnlockHints({HintImage::HintPuzzle05, HintImage::HintPuzzle01, HintImage::HintPuzzle03});
    HintDialog& dialog = OpenHints();
    // A new game faces puzzle 1; the unlocked ones follow in the order they were unlocked, once each.
    EXPECT_THAT(Shown(dialog), ElementsAre(HintImage::HintPuzzle01, HintImage::HintPuzzle05, HintImage::HintPuzzle03));
    EXPECT_TRUE(Heard("Audios/Common/knock"));

    data.SetUnlockHints({HintImage::HintPuzzle05});
    // The first dialog is removed directly, so that the next tap finds the page's hint button and
    // a new dialog is built from the changed list. Puzzle 1 is now locked yet still listed, which
    // gives two buttons.
    dialog.GetView().Destroy();
    HintDialog& again = OpenHints();
    ASSERT_EQ(again.Buttons().size(), 2u);
    HintImageButton& locked = *again.Buttons()[0];
    HintImageButton& open = *again.Buttons()[1];
    EXPECT_FALSE(locked.IsUnlocked());
    EXPECT_EQ(locked.image->TexturePath(), "Textures/SubImages/Empty");  // the padlock shows through
    EXPECT_FALSE(locked.unlocked->ActiveSelf());
    EXPECT_TRUE(open.IsUnlocked());
    EXPECT_EQ(open.image->TexturePath(), "Textures/Hints/HintPuzzle05");
    EXPECT_TRUE(open.unlocked->ActiveSelf());
    // Laid out inside the dialog's picture area, side by side.
    const auto area = again.container->WorldCorners();
    // Corner 0 supplies the left edge, and corner 2 the right edge and one vertical limit. The
    // comparison after the loop puts the locked picture wholly to the left of the open one, so
    // they cannot overlap.
    for (auto* b : again.Buttons()) {
        const auto c = b->GetView().WorldCorners();
        EXPECT_GE(c[0].x, area[0].x);
        EXPECT_LE(c[2].x, area[2].x);
        EXPECT_LE(c[2].y, area[2].y);
    }
    EXPECT_LT(locked.GetView().WorldCorners()[2].x, open.GetView().WorldCorners()[0].x);
}

TEST_F(HintTest, AVideoWatchedToItsEndUnlocksThePictureWhileTheMusicIsSilent) {
    shell.presenter.closeAfterMs = 6000;  // past the five-second countdown
    shell.InitializeAds();
    ASSERT_TRUE(shell.advertising.IsMovieRewardLoaded());
    HintDialog& dialog = OpenHints();
    HintImageButton& button = *dialog.Buttons()[0];

    // The navigator answers the question by itself here, and the answer it gives is "Yes"; tests
    // that need the message to stay open set holdStandIns.
    shell.TapView(button.GetView());
    // The very first time, the player is asked whether to watch.
    ASSERT_EQ(shell.navigator.messages.size(), 1u);
    EXPECT_EQ(shell.navigator.messages[0].key, LocalizeResource::MovieAdInstruction);
    EXPECT_THAT(shell.navigator.messages[0].options, ElementsAre(LocalizeResource::Yes, LocalizeResource::No));
    shell.Frames(3);
    ASSERT_NE(shell.presenter.Current(), nullptr);
    // While the video is up, the music is silent and the page refuses input. Both have to be
    // undone afterwards, which is checked once it has closed.
    EXPECT_TRUE(MusicMuted());
    EXPECT_FALSE(shell.page->IsInteractable());

    // Long enough for the six-second video to close by itself and for the unlocking that follows
    // it.
    Play(7000);
    EXPECT_EQ(shell.presenter.Current(), nullptr);
    EXPECT_FALSE(MusicMuted());  // the saved setting is "on"
    EXPECT_TRUE(data.UnlockHints().Contains(HintImage::HintPuzzle01));
    EXPECT_EQ(data.UnlockHints().size(), 1u);
    EXPECT_TRUE(Heard("Audios/Common/hint"));
    EXPECT_THAT(ImageDialogs(), ElementsAre("Textures/Hints/HintPuzzle01"));
    // The same button object changes to its unlocked state; the dialog is not reopened for it.
    EXPECT_TRUE(button.IsUnlocked());
    EXPECT_TRUE(shell.page->IsInteractable());
    EXPECT_EQ(shell.navigator.messages.size(), 1u);  // nothing else was said
}

TEST_F(HintTest, AVideoClosedBeforeItsRewardUnlocksNothingAndSaysNothing) {
    data.SetMuteBGM(true);
    // The mixer is brought in line with the changed setting now, so the music is already mute
    // before the video starts.
    shell.mixer.UpdateMutes();
    shell.InitializeAds();
    HintDialog& dialog = OpenHints();
    shell.TapView(dialog.Buttons()[0]->GetView());
    shell.Frames(3);
    ASSERT_NE(shell.presenter.Current(), nullptr);
    // One second is well short of the five-second countdown, so closing the video here earns no
    // reward.
    Play(1000);
    ASSERT_TRUE(shell.presenter.TapClose());
    Play(500);

    EXPECT_TRUE(data.UnlockHints().empty());
    EXPECT_TRUE(ImageDialogs().empty());
    EXPECT_FALSE(Heard("Audios/Common/hint"));
    EXPECT_EQ(shell.navigator.messages.size(), 1u);  // the first question only
    // After a video the music returns to the saved setting. Simply switching it back on would fail
    // here, where the player had muted it.
    EXPECT_TRUE(MusicMuted());  // the player's own mute stays
    EXPECT_TRUE(shell.page->IsInteractable());
}

TEST_F(HintTest, WithoutAVideoButOnlineThePictureComesFreeAfterSayingSo) {
    // Ads are told to deliver nothing before they are initialised, while the network stays online.
    // That combination leads to the free picture.
    shell.ads.SetFill(false);
    shell.InitializeAds();
    ASSERT_FALSE(shell.advertising.IsMovieRewardLoaded());
    HintDialog& dialog = OpenHints();
    // Messages now stay open until the test closes them, so the state can be checked while the
    // player is still reading.
    shell.navigator.holdStandIns = true;
    shell.TapView(dialog.Buttons()[0]->GetView());
    shell.navigator.CloseStandIn(0);  // "Yes"
    shell.Frames(2);
    ASSERT_THAT(shell.navigator.MessageKeys(),
                ElementsAre(LocalizeResource::MovieAdInstruction, LocalizeResource::MovieNotFound));
    // The picture is not granted while the message stands; the pause before it starts when the
    // message is closed.
    EXPECT_TRUE(data.UnlockHints().empty());

    shell.navigator.CloseStandIn();
    const int64_t closed = shell.NowMs();
    // The pause lasts 300 ms: after 250 ms nothing may have happened, and after 350 ms the picture
    // must be there.
    Play(250);
    EXPECT_TRUE(data.UnlockHints().empty());  // a short pause first
    Play(100);
    EXPECT_TRUE(data.UnlockHints().Contains(HintImage::HintPuzzle01));
    // The allowance of 34 ms is about two frames of 1/60 s. The hint sound has to be the latest
    // one recorded for this reading to be right.
    EXPECT_NEAR(static_cast<double>(shell.sounds.back().atMs - closed), 300, 34);
    EXPECT_EQ(shell.sounds.back().path, "Audios/Common/hint");
    EXPECT_THAT(ImageDialogs(), ElementsAre("Textures/Hints/HintPuzzle01"));
    EXPECT_TRUE(shell.presenter.presented.empty());
}

TEST_F(HintTest, OfflineThePlayerIsToldAndNothingIsUnlocked) {
    shell.network.SetOnline(false);  // so no video can load either
    shell.InitializeAds();
    ASSERT_FALSE(shell.advertising.IsMovieRewardLoaded());
    HintDialog& dialog = OpenHints();
    shell.TapView(dialog.Buttons()[0]->GetView());
    // Longer than the 300 ms pause of the online case, so a picture wrongly given for free would
    // show up in the checks below.
    Play(500);
    EXPECT_THAT(shell.navigator.MessageKeys(),
                ElementsAre(LocalizeResource::MovieAdInstruction, LocalizeResource::CanNotPlayMovieOffline));
    EXPECT_TRUE(data.UnlockHints().empty());
    EXPECT_FALSE(dialog.Buttons()[0]->IsUnlocked());
    EXPECT_TRUE(ImageDialogs().empty());
    EXPECT_TRUE(shell.page->IsInteractable());
}

TEST_F(HintTest, AnsweringNoToTheFirstQuestionChangesNothing) {
    shell.InitializeAds();
    HintDialog& dialog = OpenHints();
    // The value is an index into the offered options, Yes then No, so 1 picks "No". It must be
    // queued before the tap that raises the question.
    shell.navigator.answers.push_back(1);  // "No"
    shell.TapView(dialog.Buttons()[0]->GetView());
    Play(500);
    EXPECT_THAT(shell.navigator.MessageKeys(), ElementsAre(LocalizeResource::MovieAdInstruction));
    EXPECT_TRUE(shell.presenter.presented.empty());
    EXPECT_TRUE(data.UnlockHints().empty());
    EXPECT_TRUE(ImageDialogs().empty());
    EXPECT_TRUE(shell.page->IsInteractable());
}

TEST_F(HintTest, AnUnlockedPictureIsShownAtOnce) {
    // A video is made available on purpose: an open picture must be shown without offering or
    // playing it.
    shell.InitializeAds();
    data.SetUnlockHints({HintImage::HintPuzzle01});
    HintDialog& dialog = OpenHints();
    // Drops what was heard while opening the dialog, so the check for the hint sound covers the
    // tap alone.
    shell.ClearSounds();
    shell.TapView(dialog.Buttons()[0]->GetView());
    EXPECT_THAT(ImageDialogs(), ElementsAre("Textures/Hints/HintPuzzle01"));
    EXPECT_TRUE(shell.navigator.messages.empty());
    EXPECT_TRUE(shell.presenter.presented.empty());
    EXPECT_FALSE(Heard("Audios/Common/hint"));
    EXPECT_EQ(data.UnlockHints().size(), 1u);
}

TEST_F(HintTest, TextHintsAreCountedOnceAndLookingAroundIsNotCounted) {
    HintDialog& dialog = OpenHints();
    View& ask = *dialog.GetView().Find("Panel/MessageHint");
    shell.TapView(ask);
    // Asking again repeats the message and the meow, but the record of hints seen holds the key
    // once.
    shell.TapView(ask);
    EXPECT_THAT(shell.navigator.MessageKeys(), ElementsAre(LocalizeResource::HintPuzzle01, LocalizeResource::HintPuzzle01));
    EXPECT_THAT(data.ConfirmHints().Values(), ElementsAre(LocalizeResource::HintPuzzle01));
    const auto heard = shell.SoundPaths();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Audios/Common/meow2"), 2);

    // Puzzles 1 to 4 solved, the cakes not seen yet: "look around" is all the cat can say.
    for (auto flag : {Flag::SolvedPuzzle01, Flag::SolvedPuzzle02, Flag::SolvedPuzzle03, Flag::SolvedPuzzle04})
        data.Set(flag, true);
    // The dialog has stayed open while the flags changed, so the text must be chosen from the
    // progress at the moment of the tap.
    shell.TapView(ask);
    EXPECT_EQ(shell.navigator.MessageKeys().back(), LocalizeResource::HintNeedMove);
    EXPECT_THAT(data.ConfirmHints().Values(), ElementsAre(LocalizeResource::HintPuzzle01));
    EXPECT_TRUE(shell.page->IsInteractable());

    // Saved as it goes.
    shell.world.data->Load();
    EXPECT_THAT(data.ConfirmHints().Values(), ElementsAre(LocalizeResource::HintPuzzle01));
}

TEST_F(HintTest, ClosingTheDialogReturnsNothingWithTheCloseSound) {
    HintDialog& dialog = OpenHints();
    // Removes the opening sounds, so the exact match below demands one close sound and nothing
    // besides.
    shell.ClearSounds();
    shell.TapView(*dialog.GetView().Find("Panel/Close"));
    shell.Frame();
    EXPECT_EQ(shell.navigator.Top<HintDialog>(), nullptr);
    EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/close"));
}

}  // namespace
}  // namespace larkspur::testing::game
