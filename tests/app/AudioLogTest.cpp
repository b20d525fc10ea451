/*
 * Checks that a log wrapped around an audio device can name the looping clip now playing and the
 * effects started so far, while the calls still go through to the device. One player carries the
 * music and another the effects, and the test takes them through play, mute, stop, a missing clip
 * and destruction.
 */
#include <gtest/gtest.h>

#include "app/AudioLog.h"
#include "platform/headless/HeadlessAudio.h"

namespace larkspur {
namespace {

TEST(AudioLogTest, TellsTheEffectsStartedAndTheMusicPlaying) {
    HeadlessAudioDevice device;
    AudioLog log(device);
    auto music = log.CreatePlayer();
    auto effects = log.CreatePlayer();
    const std::vector<uint8_t> wav{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto bgm = log.LoadClip("Audios/Bgm", wav);
    auto click = log.LoadClip("Audios/Common/click", wav);
    ASSERT_TRUE(bgm && click);

    EXPECT_FALSE(log.Music());
    music->SetLoop(true);
    music->SetClip(bgm);
    music->Play();
    effects->SetMute(true);
    effects->PlayOneShot(click);  // muted, but the game did start it
    effects->PlayOneShot(click);
    effects->PlayOneShot(nullptr);
    EXPECT_EQ(log.Music(), "Audios/Bgm");
    // Taking the effects empties the list, so the next take finds none. Two names come from three
    // one-shots because the one without a clip leaves no entry.
    EXPECT_EQ(log.TakeEffects(), (std::vector<std::string>{"Audios/Common/click", "Audios/Common/click"}));
    EXPECT_TRUE(log.TakeEffects().empty());

    // Everything reaches the device below.
    ASSERT_EQ(device.TakePlayed().size(), 3u);
    EXPECT_TRUE(effects->IsMute());
    EXPECT_TRUE(music->IsPlaying());

    music->Stop();
    EXPECT_FALSE(log.Music());
    music->SetClip(nullptr);
    music->Play();
    EXPECT_FALSE(log.Music());
    music->SetClip(bgm);
    music->Play();
    music.reset();  // a player that goes takes its music with it
    EXPECT_FALSE(log.Music());
}

}  // namespace
}  // namespace larkspur
