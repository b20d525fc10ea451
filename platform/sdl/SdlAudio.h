// Music and sound effects through SDL2_mixer. Effects are decoded into memory when loaded; the
// music is a Mix_Music streamed from its file (or its kept bytes) on the mixer's music stream.
// Each player has a mixer channel of its own for its clip and plays one-shots on the shared
// channels, so an effect never cuts the music and several effects overlap; a player whose clip
// streams plays it on the music stream instead. Mutes, pauses, levels and the global volume work
// per player, on every channel it plays on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/IAudio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace larkspur {

class SdlAudioClip final : public IAudioClip {
public:
    SdlAudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {}
    // A streamed clip; `source` holds the bytes it reads from, when it reads no file.
    SdlAudioClip(std::string path, Mix_Music* music, std::vector<uint8_t> source)
        : path_(std::move(path)), music_(music), source_(std::move(source)) {}
    ~SdlAudioClip() override;
    SdlAudioClip(const SdlAudioClip&) = delete;
    SdlAudioClip& operator=(const SdlAudioClip&) = delete;
    const std::string& Path() const override { return path_; }
    Mix_Chunk* Chunk() const { return chunk_; }
    Mix_Music* Music() const { return music_; }
    bool Streams() const { return music_ != nullptr; }

private:
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> source_;
};

class SdlAudioDevice final : public IAudioDevice {
public:
    // The mixer mixes at the rate and in the one channel the effects are cooked with (tools/synth),
    // so a decoded effect takes no more memory than its file; SDL turns the mix into whatever the
    // output device wants.
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 1;
    // Samples mixed per wake-up of the sound thread: 46 ms, prompt enough for a tap's sound, and
    // half the wake-ups (and a still page's CPU) of 1024.
    static constexpr int kBufferFrames = 2048;
    static constexpr int kChannels = 32;
    static constexpr int kMaxPlayers = 8;

    // Opens the output device; throws std::runtime_error with SDL's reason when there is none.
    // The audio subsystem must be up (SdlRuntime). Players and clips must go before the device.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::unique_ptr<IAudioPlayer> CreatePlayer() override;
    std::shared_ptr<IAudioClip> LoadClip(const std::string& path, std::vector<uint8_t> bytes) override;
    std::shared_ptr<IAudioClip> OpenStream(const std::string& path, StreamSource source) override;
    void SetGlobalVolume(float volume) override;
    float GlobalVolume() const override { return volume_; }

    // --- for the players ---
    // Starts `clip` on `channel` (or on a free shared channel when -1) at the player's level
    // (0 when muted); returns the channel, or -1 when the mixer refused.
    int Start(int channel, const SdlAudioClip& clip, int loops, float level);
    void SetChannelLevel(int channel, float level);
    // Each start on a channel gets a new number, so a player can tell whether a one-shot it
    // started is still the one on that channel.
    uint64_t StartNumber(int channel) const { return starts_[static_cast<size_t>(channel)]; }
    // The music stream: started by one player at a time, which the others leave alone.
    bool StartMusic(const void* player, const SdlAudioClip& clip, int loops, float level);
    void SetMusicLevel(const void* player, float level);
    bool PlaysMusic(const void* player) const;
    void StopMusic(const void* player);
    void PauseMusic(const void* player, bool pause);

private:
    int FreeSharedChannel() const;
    int VolumeFor(float level) const;

    float volume_ = 1.0f;
    int players_ = 0;  // channels 0 .. players_-1 belong to players
    uint64_t nextStart_ = 0;
    std::array<uint64_t, kChannels> starts_{};
    std::array<float, kChannels> levels_{};
    const void* musicPlayer_ = nullptr;
    float musicLevel_ = 1.0f;
};

}  // namespace larkspur
