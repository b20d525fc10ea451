// Sound output: clips decoded from the cooked files, and players that play them. The music
// player holds one clip at a time; the effect player plays clips on top of each other. Effects
// are decoded whole, to start at once; the music is streamed, read as it plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace larkspur {

class IAudioClip {
public:
    virtual ~IAudioClip() = default;
    virtual const std::string& Path() const = 0;
};

class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    virtual void SetClip(std::shared_ptr<IAudioClip> clip) = 0;
    virtual std::shared_ptr<IAudioClip> Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    // Starts the player's clip from its beginning.
    virtual void Play() = 0;
    // Plays `clip` once, on top of whatever this player plays.
    virtual void PlayOneShot(std::shared_ptr<IAudioClip> clip) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool IsMute() const = 0;
    // The player's own level (0 .. 1) under the device's global volume; a mute still wins.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    virtual bool IsPlaying() const = 0;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual std::unique_ptr<IAudioPlayer> CreatePlayer() = 0;
    // Nothing when the bytes are no sound file this device can play.
    virtual std::shared_ptr<IAudioClip> LoadClip(const std::string& path, std::vector<uint8_t> bytes) = 0;
    // Where a streamed clip is read from: its file, or, for an asset that is no plain file, its
    // bytes (kept for as long as the clip).
    using StreamSource = std::variant<std::filesystem::path, std::vector<uint8_t>>;
    // A clip read as it plays, for the music: a minute of it decoded would hold megabytes for the
    // whole run. Only one streamed clip plays at a time. Nothing when it is no sound this device
    // can play.
    virtual std::shared_ptr<IAudioClip> OpenStream(const std::string& path, StreamSource source) = 0;
    virtual void SetGlobalVolume(float volume) = 0;  // 0 .. 1
    virtual float GlobalVolume() const = 0;
};

}  // namespace larkspur
