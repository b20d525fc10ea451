// Sound output for tests and headless runs: nothing is heard, everything is recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/IAudio.h"

namespace larkspur {

class HeadlessAudioClip final : public IAudioClip {
public:
    explicit HeadlessAudioClip(std::string path, bool streamed = false) : path_(std::move(path)), streamed_(streamed) {}
    const std::string& Path() const override { return path_; }
    // Opened with OpenStream rather than decoded whole.
    bool Streamed() const { return streamed_; }

private:
    std::string path_;
    bool streamed_;
};

class HeadlessAudioDevice;

class HeadlessAudioPlayer final : public IAudioPlayer {
public:
    explicit HeadlessAudioPlayer(HeadlessAudioDevice& device) : device_(device) {}
    void SetClip(std::shared_ptr<IAudioClip> clip) override { clip_ = std::move(clip); }
    std::shared_ptr<IAudioClip> Clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    void Play() override;
    void PlayOneShot(std::shared_ptr<IAudioClip> clip) override;
    void Stop() override { playing_ = false; }
    void Pause() override { paused_ = true; }
    void UnPause() override { paused_ = false; }
    void SetMute(bool mute) override { mute_ = mute; }
    bool IsMute() const override { return mute_; }
    void SetVolume(float volume) override { volume_ = volume; }
    float Volume() const override { return volume_; }
    bool IsPlaying() const override { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsLooping() const { return loop_; }

private:
    HeadlessAudioDevice& device_;
    std::shared_ptr<IAudioClip> clip_;
    bool loop_ = false, playing_ = false, paused_ = false, mute_ = false;
    float volume_ = 1.0f;
};

class HeadlessAudioDevice final : public IAudioDevice {
public:
    struct Played {
        std::string path;
        bool music;    // started on a player as its clip, rather than as a one-shot
        bool audible;  // not muted at the time
    };

    std::unique_ptr<IAudioPlayer> CreatePlayer() override { return std::make_unique<HeadlessAudioPlayer>(*this); }
    std::shared_ptr<IAudioClip> LoadClip(const std::string& path, std::vector<uint8_t> bytes) override;
    // Looks at the first bytes only, from the file or the bytes given.
    std::shared_ptr<IAudioClip> OpenStream(const std::string& path, StreamSource source) override;
    void SetGlobalVolume(float volume) override { volume_ = volume; }
    float GlobalVolume() const override { return volume_; }

    // Everything started since the last call, oldest first.
    std::vector<Played> TakePlayed();
    void Record(Played p) { played_.push_back(std::move(p)); }

private:
    float volume_ = 1.0f;
    std::vector<Played> played_;
};

}  // namespace larkspur
