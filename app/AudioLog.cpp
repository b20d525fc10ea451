/*
 * Wraps each player of the device in one that forwards every call and reports starts, stops and
 * one-shot effects to the shared log. The log knows a player by its wrapper's address and keeps at
 * most one entry for it, in start order, so the music is the latest start not yet stopped.
 * Wrappers report even while being destroyed, so the log must outlive them.
 */
#include "app/AudioLog.h"

#include <algorithm>
#include <utility>

namespace larkspur {

namespace {

class LoggedPlayer final : public IAudioPlayer {
public:
    LoggedPlayer(AudioLog& log, std::unique_ptr<IAudioPlayer> player) : log_(log), player_(std::move(player)) {}
    // Without this the entry would outlast the player, and a later player could get the same
    // address.
    ~LoggedPlayer() override { log_.NoteStopped(this); }

    void SetClip(std::shared_ptr<IAudioClip> clip) override { player_->SetClip(std::move(clip)); }
    std::shared_ptr<IAudioClip> Clip() const override { return player_->Clip(); }
    void SetLoop(bool loop) override { player_->SetLoop(loop); }
    void Play() override {
        player_->Play();
        if (auto clip = player_->Clip())
            log_.NoteStarted(this, clip->Path());
        else
            log_.NoteStopped(this);
    }
    void PlayOneShot(std::shared_ptr<IAudioClip> clip) override {
        // The path is read before the clip is moved away on the next line.
        if (clip) log_.NoteEffect(clip->Path());
        player_->PlayOneShot(std::move(clip));
    }
    void Stop() override {
        player_->Stop();
        log_.NoteStopped(this);
    }
    // Pausing leaves the log's entry, so Music() still names a paused clip.
    void Pause() override { player_->Pause(); }
    void UnPause() override { player_->UnPause(); }
    void SetMute(bool mute) override { player_->SetMute(mute); }
    bool IsMute() const override { return player_->IsMute(); }
    void SetVolume(float volume) override { player_->SetVolume(volume); }
    float Volume() const override { return player_->Volume(); }
    bool IsPlaying() const override { return player_->IsPlaying(); }

private:
    AudioLog& log_;
    std::unique_ptr<IAudioPlayer> player_;
};

}  // namespace

std::unique_ptr<IAudioPlayer> AudioLog::CreatePlayer() {
    return std::make_unique<LoggedPlayer>(*this, device_.CreatePlayer());
}

std::vector<std::string> AudioLog::TakeEffects() { return std::exchange(effects_, {}); }

void AudioLog::NoteStarted(const void* player, std::string path) {
    // Dropping the old entry first moves a restarted player to the end: with A then B playing,
    // starting A again makes A the music.
    NoteStopped(player);
    playing_.emplace_back(player, std::move(path));
}

void AudioLog::NoteStopped(const void* player) {
    std::erase_if(playing_, [player](const auto& p) { return p.first == player; });
}

std::optional<std::string> AudioLog::Music() const {
    if (playing_.empty()) return std::nullopt;
    return playing_.back().second;
}

}  // namespace larkspur
