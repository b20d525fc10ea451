/*
 * Drives a SoundMixer against a headless audio device, so the tests can read back plays, volumes,
 * mutes and pauses as plain values. The fixture fills a small clip map, which the mixer's loader
 * callback searches by path, and then initialises the mixer. Tests change the saved settings, call
 * UpdateMutes to carry them over, and look at the music and sound sources. TakePlayed hands over
 * the record of plays and clears it, so each check sees what was started since the last call.
 */
#include <gtest/gtest.h>

#include <map>

#include "assets/SoundMixer.h"
#include "platform/headless/HeadlessAudio.h"
#include "save/DataModel.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

class SoundMixerTest : public ::testing::Test {
protected:
    // The clips are registered before Initialize, so a lookup made during it would already find
    // them.
    SoundMixerTest() {
        for (const char* path : {"Audios/Bgm", "Audios/Common/click", "Audios/bell"})
            clips[path] = std::make_shared<HeadlessAudioClip>(path);
        mixer.Initialize();
    }
    testing::TestWorld w;
    HeadlessAudioDevice device;
    // The transparent comparator std::less<> lets find take the loader's string_view without
    // building a std::string first.
    std::map<std::string, std::shared_ptr<IAudioClip>, std::less<>> clips;
    // Keep this member last: it is built from device, and its loader reads clips through this, so
    // both must be constructed before it and destroyed after it. A path that is not in the map
    // yields a null clip.
    SoundMixer mixer{device, [this](std::string_view p) -> std::shared_ptr<IAudioClip> {
                         auto it = clips.find(p);
                         return it == clips.end() ? nullptr : it->second;
                     }};
};

// The two mutes are set one after the other with opposite values, so crossed flags, or one flag
// driving both sources, would fail a check.
TEST_F(SoundMixerTest, InitializeSetsTheVolumeAndTheSavedMutes) {
    EXPECT_FLOAT_EQ(device.GlobalVolume(), 0.5f);
    w.data->SetMuteSound(true);
    mixer.UpdateMutes();
    EXPECT_TRUE(mixer.SoundSource().IsMute());
    EXPECT_FALSE(mixer.MusicSource().IsMute()) << "muting effects leaves the music alone";
    w.data->SetMuteSound(false);
    w.data->SetMuteBGM(true);
    mixer.UpdateMutes();
    EXPECT_FALSE(mixer.SoundSource().IsMute());
    EXPECT_TRUE(mixer.MusicSource().IsMute());
}

// Neither name is in the clip map, so the loader returns null and no play may be recorded. The two
// known names that follow show that the silence came from the names.
TEST_F(SoundMixerTest, UnknownOrEmptyNamesAreSilent) {
    mixer.PlaySound("Audios/nope");
    mixer.PlaySound("");
    EXPECT_TRUE(device.TakePlayed().empty());
    mixer.PlaySound("Audios/Common/click");
    mixer.PlaySound("Audios/bell");
    auto played = device.TakePlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].path, "Audios/bell");
    EXPECT_FALSE(played[1].music);
}

TEST_F(SoundMixerTest, PlayMusicRestartsAndKeepsItsClipForUnknownNames) {
    mixer.PlayMusic("Audios/Bgm");
    mixer.PlayMusic("Audios/Bgm");
    mixer.PlayMusic("Audios/unknown");  // the previous clip starts again
    auto played = device.TakePlayed();
    ASSERT_EQ(played.size(), 3u);
    for (const auto& p : played) EXPECT_EQ(p.path, "Audios/Bgm");
    // The cast is unchecked; it holds because the fixture's device is the headless one. It gives
    // access to looping and playing state.
    auto* music = static_cast<HeadlessAudioPlayer*>(&mixer.MusicSource());
    EXPECT_TRUE(music->IsLooping());
    mixer.StopMusic();
    EXPECT_FALSE(music->IsPlaying());
}

// Pausing is a state, not a tally: two PauseAll calls are undone by one UnPauseAll, and an
// UnPauseAll with nothing paused changes nothing.
TEST_F(SoundMixerTest, PauseIsCountedOnceAndUnpauseNeedsAPause) {
    auto* music = static_cast<HeadlessAudioPlayer*>(&mixer.MusicSource());
    mixer.UnPauseAll();
    EXPECT_FALSE(mixer.IsPaused());
    mixer.PauseAll();
    mixer.PauseAll();
    EXPECT_TRUE(music->IsPaused());
    mixer.UnPauseAll();
    EXPECT_FALSE(music->IsPaused());
    EXPECT_FALSE(mixer.IsPaused());
}

// The game minimised while an advert plays: coming back must not start the music under the
// advert, and closing the advert while still away must not start it either.
TEST_F(SoundMixerTest, TheBackgroundAndAnAdvertHoldTheSoundApart) {
    auto* music = static_cast<HeadlessAudioPlayer*>(&mixer.MusicSource());
    auto* sound = static_cast<HeadlessAudioPlayer*>(&mixer.SoundSource());
    mixer.PlayMusic("Audios/Bgm");
    // Discards the record of the music starting, so the empty check below would catch a restart on
    // return.
    device.TakePlayed();

    mixer.SetApplicationPaused(true);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_TRUE(sound->IsPaused());
    mixer.SetApplicationPaused(false);
    EXPECT_FALSE(music->IsPaused());
    EXPECT_TRUE(music->IsPlaying()) << "it goes on, it does not start again";
    EXPECT_TRUE(device.TakePlayed().empty());

    struct Step {
        const char* what;
        void (*act)(SoundMixer&);
        bool paused;
    };
    // The steps run in order on one mixer, so each row depends on those before it. Sound resumes
    // once both holds are gone: closing the advert while away still leaves it paused, and the last
    // step frees it.
    const Step steps[] = {
        {"advert starts", [](SoundMixer& m) { m.PauseAll(); }, true},
        {"minimised", [](SoundMixer& m) { m.SetApplicationPaused(true); }, true},
        {"back, advert still on", [](SoundMixer& m) { m.SetApplicationPaused(false); }, true},
        {"minimised again", [](SoundMixer& m) { m.SetApplicationPaused(true); }, true},
        {"advert closed while away", [](SoundMixer& m) { m.UnPauseAll(); }, true},
        {"back", [](SoundMixer& m) { m.SetApplicationPaused(false); }, false},
    };
    for (const auto& step : steps) {
        step.act(mixer);
        EXPECT_EQ(music->IsPaused(), step.paused) << step.what;
        EXPECT_EQ(sound->IsPaused(), step.paused) << step.what;
        EXPECT_EQ(mixer.IsPaused(), step.paused) << step.what;
    }
}

TEST_F(SoundMixerTest, VolumesComeFromTheSavedGameAndLeaveTheMutesAlone) {
    // Saved volumes are percentages, so 40 becomes 0.40 and 75 becomes 0.75. Two different values
    // also show that music and sound are not swapped.
    w.data->SetVolumeBGM(40);
    w.data->SetVolumeSound(75);
    mixer.UpdateMutes();
    EXPECT_FLOAT_EQ(mixer.MusicSource().Volume(), 0.40f);
    EXPECT_FLOAT_EQ(mixer.SoundSource().Volume(), 0.75f);
    EXPECT_FALSE(mixer.MusicSource().IsMute());
    w.data->SetMuteBGM(true);
    mixer.UpdateMutes();
    EXPECT_TRUE(mixer.MusicSource().IsMute());
    EXPECT_FLOAT_EQ(mixer.MusicSource().Volume(), 0.40f) << "muting keeps the level for unmuting";
}

}  // namespace
}  // namespace larkspur
