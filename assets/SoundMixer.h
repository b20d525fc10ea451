// The music and the sound effects. Sounds are named by their resource path; the clips come from
// the resource provider's audio table, and a name the table lacks is ignored without a sound.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/services/ISoundMixer.h"
#include "platform/IAudio.h"

namespace larkspur {

class SoundMixer final : public ISoundMixer {
public:
    using ClipLookup = std::function<std::shared_ptr<IAudioClip>(std::string_view path)>;
    static constexpr float GlobalVolume = 0.5f;

    SoundMixer(IAudioDevice& device, ClipLookup findClip);

    // Applies the saved mutes and volumes and sets the output volume; once, during start-up.
    void Initialize();
    // The saved mutes and the music and effect volumes.
    void UpdateMutes() override;
    void SetMusicMute(bool mute) override { music_->SetMute(mute); }

    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    void PlaySound(std::string_view name) override;
    void PauseAll() override;
    void UnPauseAll() override;
    // The game minimised or sent to the background: both players hold still and go on where
    // they were when it comes back. Apart from an advert's pause, so neither ends the other's.
    void SetApplicationPaused(bool paused);

    IAudioPlayer& MusicSource() { return *music_; }
    IAudioPlayer& SoundSource() { return *sound_; }
    // Held still for any reason.
    bool IsPaused() const { return held_; }

private:
    IAudioDevice& device_;
    ClipLookup findClip_;
    std::unique_ptr<IAudioPlayer> music_;
    std::unique_ptr<IAudioPlayer> sound_;
    void ApplyPause();

    bool advertPaused_ = false;
    bool applicationPaused_ = false;
    bool held_ = false;
};

}  // namespace larkspur
