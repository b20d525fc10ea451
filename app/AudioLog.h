// Listens in on the audio device: which effects were started and which music plays, for the
// automation's state. Everything goes on to the real device unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/IAudio.h"

namespace larkspur {

class AudioLog final : public IAudioDevice {
public:
    // `device` must outlive this object and every player it makes.
    explicit AudioLog(IAudioDevice& device) : device_(device) {}

    std::unique_ptr<IAudioPlayer> CreatePlayer() override;
    std::shared_ptr<IAudioClip> LoadClip(const std::string& path, std::vector<uint8_t> bytes) override {
        return device_.LoadClip(path, std::move(bytes));
    }
    std::shared_ptr<IAudioClip> OpenStream(const std::string& path, StreamSource source) override {
        return device_.OpenStream(path, std::move(source));
    }
    void SetGlobalVolume(float volume) override { device_.SetGlobalVolume(volume); }
    float GlobalVolume() const override { return device_.GlobalVolume(); }

    // The paths of the effects started since the last call, oldest first (muted ones too: the
    // game did start them).
    std::vector<std::string> TakeEffects();
    // The clip a player was last started with and not stopped since (the music), if any.
    std::optional<std::string> Music() const;

    // For the players.
    void NoteEffect(std::string path) { effects_.push_back(std::move(path)); }
    void NoteStarted(const void* player, std::string path);
    void NoteStopped(const void* player);

private:
    IAudioDevice& device_;
    std::vector<std::string> effects_;
    std::vector<std::pair<const void*, std::string>> playing_;  // in start order
};

}  // namespace larkspur
