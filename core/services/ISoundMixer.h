// Plays the music and the sound effects by their resource paths.
#pragma once

#include <string_view>

namespace larkspur {

class ISoundMixer {
public:
    virtual ~ISoundMixer() = default;
    virtual void PlaySound(std::string_view path) = 0;
    virtual void PlayMusic(std::string_view path) = 0;
    virtual void StopMusic() = 0;
    // Both players hold still while a full-screen advert runs.
    virtual void PauseAll() = 0;
    virtual void UnPauseAll() = 0;
    // Applies the saved game's music and sound mutes (after the settings or a video changed them).
    virtual void UpdateMutes() = 0;
    // Silences the music for a while (a video plays) without touching the saved setting.
    virtual void SetMusicMute(bool mute) = 0;
};

}  // namespace larkspur
