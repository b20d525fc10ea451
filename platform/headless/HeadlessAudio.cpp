#include "platform/headless/HeadlessAudio.h"

#include <cstring>

namespace larkspur {

void HeadlessAudioPlayer::Play() {
    if (!clip_) return;
    playing_ = true;
    device_.Record({clip_->Path(), true, !mute_});
}

void HeadlessAudioPlayer::PlayOneShot(std::shared_ptr<IAudioClip> clip) {
    if (!clip) return;
    device_.Record({clip->Path(), false, !mute_});
}

// Only RIFF/WAVE and Ogg files pass, as a real device would refuse anything else.
std::shared_ptr<IAudioClip> HeadlessAudioDevice::LoadClip(const std::string& path, std::vector<uint8_t> bytes) {
    const bool wav = bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
                     std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!wav && !ogg) return nullptr;
    return std::make_shared<HeadlessAudioClip>(path);
}

std::vector<HeadlessAudioDevice::Played> HeadlessAudioDevice::TakePlayed() {
    auto out = std::move(played_);
    played_.clear();
    return out;
}

}  // namespace larkspur
