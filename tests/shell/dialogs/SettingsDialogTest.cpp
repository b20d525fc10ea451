/*
 * Exercises the settings dialog from the tap to its effects: saved data, live labels, sound
 * players, opened pages and the events that block and release input. The fixture opens the dialog
 * through the navigator and keeps the pending answer, while a separate watcher records the input
 * events from the moment it is called. The mute and volume tests are parameterised, so one body
 * covers music and sound, and they put a real mixer on a headless device to see what reaches the
 * players. The last test checks the slider's rounding on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "assets/SoundMixer.h"
#include "core/Constants.h"
#include "platform/headless/HeadlessAudio.h"
#include "shell/dialogs/SettingsDialog.h"
#include "shell/view/Button.h"
#include "shell/view/Label.h"
#include "shell/widgets/VolumeSlider.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;

class SettingsDialogTest : public ::testing::Test {
protected:
    // The settings over the title page, opened as the title page opens them (or as the game does).
    View& OpenSettings(std::any parameter = std::string(PrefabNames::TitlePage)) {
        // The parameter names the page the dialog was opened from; an empty one stands for the
        // game. The answer lives in the fixture, so each call replaces the one before.
        answer = Start(scope, w.navigator.OpenAsync(std::string(PrefabNames::SettingsDialog), std::move(parameter)));
        w.Frame();
        return *w.navigator.OpenDialogs().at(0);
    }
    void WatchInteractable() {
        // Call this after the dialog is open, so that the list holds just the events of the taps
        // that follow. Assigning the new subscription replaces an earlier one.
        interactable.clear();
        subscription = w.world.model->InteractableChanged().Subscribe([this](bool v) { interactable.push_back(v); });
    }
    static Button& ButtonAt(View& dialog, const char* path) { return *PageWorld::Find(dialog, path).GetButton(); }

    PageWorld w;
    TaskScope scope;
    std::shared_ptr<PendingAnswer> answer;
    std::vector<bool> interactable;
    // Declared last and so destroyed first: the callback writes into the list above, which must
    // outlive it.
    Subscription subscription;
};

TEST_F(SettingsDialogTest, OpeningShowsTheLanguageTheMutesAndKnocks) {
    // The second and third pairs switch on one flag each, so marks wired to the wrong flag would
    // be caught.
    for (const auto& [bgm, sound] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        w.world.data->SetMuteBGM(bgm);
        w.world.data->SetMuteSound(sound);
        View& dialog = OpenSettings();
        // The button of the language in use is disabled, here Japanese, which leaves the other one
        // to be chosen.
        EXPECT_FALSE(ButtonAt(dialog, "Panel/Japanese").Interactable());
        EXPECT_TRUE(ButtonAt(dialog, "Panel/English").Interactable());
        EXPECT_EQ(PageWorld::Find(dialog, "Panel/Music/Mute").ActiveSelf(), bgm);
        EXPECT_EQ(PageWorld::Find(dialog, "Panel/Sound/Mute").ActiveSelf(), sound);
        EXPECT_FALSE(PageWorld::Find(dialog, "Panel/Chinese").ActiveSelf());
        EXPECT_FALSE(PageWorld::Find(dialog, "Panel/Korean").ActiveSelf());
        // Sounds pile up over the three rounds, so the last entry is the one that belongs to this
        // step.
        EXPECT_EQ(w.world.sound.sounds.back().what, AudioNames::Knock);
        w.Tap(PageWorld::Find(dialog, "Panel/Close"));
        w.Frames(2);
        ASSERT_TRUE(answer->done);
        EXPECT_EQ(answer->value, std::nullopt);
        EXPECT_EQ(w.world.sound.sounds.back().what, AudioNames::Close);
    }
}

TEST_F(SettingsDialogTest, TheWayBackToTheTitleIsOfferedOnlyAwayFromThePagesBeforeTheGame) {
    struct Case {
        std::any parameter;
        bool offered;
    };
    // The title page gets no way back to itself; an empty parameter, as the game sends, and the
    // game page both do.
    for (const auto& c : {Case{std::string(PrefabNames::TitlePage), false}, Case{{}, true},
                          Case{std::string(PrefabNames::GamePage), true}}) {
        View& dialog = OpenSettings(c.parameter);
        EXPECT_EQ(PageWorld::Find(dialog, "Panel/BackToTitle").ActiveSelf(), c.offered);
        w.Tap(PageWorld::Find(dialog, "Panel/Close"));
        w.Frames(2);
    }
}

TEST_F(SettingsDialogTest, ChoosingALanguageSavesItAndEveryLiveTextFollowsWithItsFont) {
    View& title = w.Open(PrefabNames::TitlePage);
    View& dialog = OpenSettings();
    const Label& newGame = *PageWorld::Find(title, "Art/NewGame/Label").GetLabel();
    const Label& heading = *PageWorld::Find(dialog, "Panel/Heading").GetLabel();
    // The designed spacing is remembered because English overwrites it with 1.0, and the return to
    // Japanese has to bring it back.
    const float japaneseSpacing = newGame.LineSpacing();
    EXPECT_EQ(newGame.Text(), "はじめから");
    WatchInteractable();

    w.Tap(PageWorld::Find(dialog, "Panel/English"));
    EXPECT_EQ(w.world.data->Language(), Language::English);
    // Reads the store itself and not just the model. The fallback of -1 is no language, so a key
    // that was not written fails the check.
    EXPECT_EQ(w.world.store->GetInt(DataModel::LanguageKey, -1), static_cast<int32_t>(Language::English));
    EXPECT_THAT(w.texts.changes, ElementsAre(Language::English));
    // No frame has been asked for since the tap, and the title page behind the dialog has already
    // changed along with it.
    EXPECT_EQ(newGame.Text(), "New Game");
    EXPECT_EQ(newGame.Font(), Constants::FontOf(Language::English));
    EXPECT_FLOAT_EQ(newGame.LineSpacing(), 1.0f);
    EXPECT_EQ(heading.Text(), "Menu");
    EXPECT_FALSE(ButtonAt(dialog, "Panel/English").Interactable());
    EXPECT_TRUE(ButtonAt(dialog, "Panel/Japanese").Interactable());
    // One tap blocks input once and releases it once, in that order.
    EXPECT_THAT(interactable, ElementsAre(false, true));

    w.Tap(PageWorld::Find(dialog, "Panel/Japanese"));
    EXPECT_EQ(newGame.Text(), "はじめから");
    EXPECT_EQ(newGame.Font(), Constants::FontOf(Language::Japanese));
    EXPECT_FLOAT_EQ(newGame.LineSpacing(), japaneseSpacing);
    EXPECT_EQ(heading.Text(), "メニュー");
    EXPECT_EQ(w.world.store->GetInt(DataModel::LanguageKey, -1), static_cast<int32_t>(Language::Japanese));
}

TEST_F(SettingsDialogTest, TheCurrentLanguageOrAnUnknownOneChangesNothing) {
    View& dialog = OpenSettings();
    auto& settings = *dialog.GetBehaviour<SettingsDialog>();
    std::vector<Language> published;
    auto watch = w.texts.LanguageChanged().Subscribe([&](const Language& l) { published.push_back(l); });
    PageLog log;
    // 0 is the language already in use, while 2, 3 and -1 have no supported language behind them.
    // The handler is called directly because these values cannot be reached by tapping: the button
    // for 0 is disabled and there is none for -1.
    for (int32_t language : {0, 2, 3, -1}) settings.OnLanguageButtonClicked(language);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(w.world.data->Language(), Language::Japanese);
    EXPECT_FALSE(ButtonAt(dialog, "Panel/Japanese").Interactable());
    EXPECT_TRUE(ButtonAt(dialog, "Panel/English").Interactable());
    EXPECT_TRUE(log.Contains("there is no language 2"));
}

struct MuteCase {
    const char* button;
    const char* mark;
    // A pointer to the getter of the saved flag, so that one test body can read either flag.
    bool (DataModel::*saved)() const;
    bool music;  // which player the mute lands on
};

class SettingsMuteTest : public SettingsDialogTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(SettingsMuteTest, ASwitchMutesSavesAndTellsTheMixerAndASecondTapUndoesIt) {
    const auto& c = GetParam();
    HeadlessAudioDevice device;
    // The loader hands out no clips at all, which is enough here since only the state of the two
    // players is read.
    SoundMixer mixer(device, [](std::string_view) { return std::shared_ptr<IAudioClip>(); });
    w.UseSoundMixer(mixer);
    mixer.Initialize();
    auto& player = c.music ? mixer.MusicSource() : mixer.SoundSource();
    // The other player is watched as well, so that a switch which mutes both fails.
    auto& other = c.music ? mixer.SoundSource() : mixer.MusicSource();
    View& dialog = OpenSettings();
    WatchInteractable();

    w.Tap(PageWorld::Find(dialog, c.button));
    EXPECT_TRUE(PageWorld::Find(dialog, c.mark).ActiveSelf());
    // Calls the getter chosen by the case on the world's data model.
    EXPECT_TRUE((w.world.data.get()->*c.saved)());
    EXPECT_TRUE(player.IsMute());
    EXPECT_FALSE(other.IsMute());
    EXPECT_THAT(interactable, ElementsAre(false, true));

    w.Tap(PageWorld::Find(dialog, c.button));
    EXPECT_FALSE(PageWorld::Find(dialog, c.mark).ActiveSelf());
    EXPECT_FALSE((w.world.data.get()->*c.saved)());
    EXPECT_FALSE(player.IsMute());
    EXPECT_FALSE(other.IsMute());
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsMuteTest,
                         ::testing::Values(MuteCase{"Panel/Music", "Panel/Music/Mute", &DataModel::MuteBGM, true},
                                           MuteCase{"Panel/Sound", "Panel/Sound/Mute", &DataModel::MuteSound, false}),
                         [](const auto& info) { return info.param.music ? "Music" : "Sound"; });

TEST_F(SettingsDialogTest, ThePrivacyPolicyOpensInTheCurrentLanguage) {
    w.texts.ChangeLanguage(Language::English);
    View& dialog = OpenSettings();
    WatchInteractable();
    w.Tap(PageWorld::Find(dialog, "Panel/PrivacyPolicy"));
    // The address comes from the texts of the current language, joined to the assets folder;
    // exactly one must have been opened.
    EXPECT_THAT(w.system.openedUrls, ElementsAre("file:///opt/larkspur/assets/" +
                                                   w.texts.Text(Language::English, LocalizeResource::PrivactPolicyUri)));
    EXPECT_EQ(w.world.sound.sounds.back().what, AudioNames::Click);
    EXPECT_TRUE(w.advertising->IsSkipInterstitial());
    EXPECT_THAT(interactable, ElementsAre(false, true));
    EXPECT_EQ(w.navigator.OpenDialogs().size(), 1u) << "the dialog stays open";
}

TEST_F(SettingsDialogTest, BackToTitleRestoresTheItemsStopsTheMusicAndGoesToTheTitle) {
    w.world.NewGame();
    w.world.data->SetGetCarrot(true);
    // Establishes the starting point: a carrot marked as obtained but absent from the items.
    // Without it the check after going back would prove nothing.
    ASSERT_FALSE(w.world.data->Items().Contains(Item::Carrot));
    // Shown beforehand so that the hidden banner below is a result of the tap.
    w.advertising->ShowBanner();
    // The empty parameter matters, as the way back is not offered over the title page.
    View& dialog = OpenSettings({});
    WatchInteractable();
    w.Tap(PageWorld::Find(dialog, "Panel/BackToTitle"));
    w.Frames(2);
    EXPECT_TRUE(w.world.data->Items().Contains(Item::Carrot));
    ASSERT_FALSE(w.world.sound.music.empty());
    EXPECT_EQ(w.world.sound.music.back().what, "stop");
    EXPECT_FALSE(w.advertising->IsShowBanner());
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(answer->value, std::nullopt);
    EXPECT_TRUE(w.navigator.OpenDialogs().empty());
    EXPECT_THAT(w.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/TitlePage fade ad"));
    // The release that follows other taps is missing on purpose: the page change takes over the
    // hold, so the player cannot tap during the switch.
    EXPECT_THAT(interactable, ElementsAre(false)) << "held on into the page change";
    EXPECT_TRUE(w.navigator.pageChangeHold.IsHeld());
}

TEST_F(SettingsDialogTest, HowToPlayOpensTheInstructionsAboveAndComesBack) {
    View& dialog = OpenSettings();
    w.Tap(PageWorld::Find(dialog, "Panel/HowToPlay"));
    auto open = w.navigator.OpenDialogs();
    // Stops the test here if the second dialog is missing, since the next line indexes it.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1]->Name(), "InstructionDialog");
    EXPECT_EQ(w.world.sound.sounds.back().what, AudioNames::Knock);
    w.Tap(PageWorld::Find(*open[1], "Panel/Close"));
    w.Frames(2);
    ASSERT_EQ(w.navigator.OpenDialogs().size(), 1u);
    // Compares addresses: the same dialog is on top again, not a new copy of it.
    EXPECT_EQ(w.navigator.OpenDialogs()[0], &dialog);
    EXPECT_FALSE(answer->done);
}

struct VolumeCase {
    const char* slider;
    int32_t (DataModel::*saved)() const;
    bool music;  // which player the level lands on
};

class SettingsVolumeTest : public SettingsDialogTest, public ::testing::WithParamInterface<VolumeCase> {};

// A tap along the track sets the volume there, saved and heard at once; a drag follows the pointer
// to the ends; the mute switch beside it keeps its own meaning.
TEST_P(SettingsVolumeTest, TheSliderSavesAndAppliesTheVolumeAtOnceAndLeavesTheMuteAlone) {
    const auto& c = GetParam();
    HeadlessAudioDevice device;
    SoundMixer mixer(device, [](std::string_view) { return std::shared_ptr<IAudioClip>(); });
    w.UseSoundMixer(mixer);
    // Both levels start at 60, which none of the later steps sets, so a player that still reads
    // 0.60 was left alone. They are saved before the mixer is initialised, which takes its
    // starting levels from them.
    w.world.data->SetVolumeBGM(60);
    w.world.data->SetVolumeSound(60);
    mixer.Initialize();
    auto& player = c.music ? mixer.MusicSource() : mixer.SoundSource();
    auto& other = c.music ? mixer.SoundSource() : mixer.MusicSource();
    View& dialog = OpenSettings();
    View& track = PageWorld::Find(dialog, c.slider);
    EXPECT_EQ(track.GetBehaviour<VolumeSlider>()->Value(), 60) << "opens at the saved volume";

    const auto corners = track.WorldCorners();  // bottom-left, ..., top-right
    // Ordered by value, so the fractions below run from the left end of the track to the right
    // whichever corner comes first.
    const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
    const float y = (corners[0].y + corners[2].y) / 2;
    // A quarter of the way along is 25, and the player gets it as 25 / 100 = 0.25.
    w.TapAt({left + (right - left) * 0.25f, y});
    EXPECT_EQ((w.world.data.get()->*c.saved)(), 25);
    EXPECT_FLOAT_EQ(player.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(other.Volume(), 0.60f);

    // A drag past the right end stops at full volume.
    w.tree.PostPointer({PointerEvent::Type::Down, w.tree.WorldToPixel({left + 10, y})});
    w.Frame();
    for (float x : {left + (right - left) / 2, right + 200}) {
        w.tree.PostPointer({PointerEvent::Type::Move, w.tree.WorldToPixel({x, y})});
        w.Frame();
    }
    w.tree.PostPointer({PointerEvent::Type::Up, w.tree.WorldToPixel({right + 200, y})});
    w.Frame();
    EXPECT_EQ((w.world.data.get()->*c.saved)(), VolumeSlider::Max);
    EXPECT_FLOAT_EQ(player.Volume(), 1.0f);

    // Muted, a volume change is kept for later but nothing is heard.
    w.Tap(PageWorld::Find(dialog, c.music ? "Panel/Music" : "Panel/Sound"));
    // One unit in from the left end is so small a fraction that it snaps down to 0.
    w.TapAt({left + 1, y});
    // The new level is saved even though the player is muted, and the mute flag survives the
    // change.
    EXPECT_EQ((w.world.data.get()->*c.saved)(), 0);
    EXPECT_TRUE(player.IsMute());
    EXPECT_TRUE(c.music ? w.world.data->MuteBGM() : w.world.data->MuteSound()) << "the mute keeps its own key";
}

INSTANTIATE_TEST_SUITE_P(Sliders, SettingsVolumeTest,
                         ::testing::Values(VolumeCase{"Panel/MusicVolume", &DataModel::VolumeBGM, true},
                                           VolumeCase{"Panel/SoundVolume", &DataModel::VolumeSound, false}),
                         [](const auto& info) { return info.param.music ? "Music" : "Sound"; });

TEST(VolumeSliderTest, ValuesSnapToStepsAndStayOnTheTrack) {
    // Steps are 5 wide: 0.02 is 2 and goes down to 0, 0.03 is 3 and goes up to 5, 0.99 is 99 and
    // goes up to 100. Fractions outside 0 to 1 end at the nearer end, and NaN, which fails every
    // ordered comparison, gives 0.
    const std::pair<float, int32_t> cases[] = {{0, 0},       {0.02f, 0},   {0.03f, 5},   {0.5f, 50},
                                               {0.99f, 100}, {-3, 0},      {7, 100},     {std::nanf(""), 0}};
    for (const auto& [fraction, value] : cases) EXPECT_EQ(VolumeSlider::ValueAt(fraction), value) << fraction;
}

}  // namespace
}  // namespace larkspur::testing
