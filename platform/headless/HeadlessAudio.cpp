/*
 * Records started sounds on the device instead of playing them, and accepts clips by their leading
 * bytes without decoding. Players add entries through Record, and TakePlayed hands them over and
 * starts a fresh list.
 */
#include "platform/headless/HeadlessAudio.h"

#include <cstring>
#include <fstream>

namespace larkspur {

void HeadlessAudioPlayer::Play() {
    // Without a clip nothing is recorded and playing_ keeps its value.
    if (!clip_) return;
    playing_ = true;
    device_.Record({clip_->Path(), true, !mute_});
}

void HeadlessAudioPlayer::PlayOneShot(std::shared_ptr<IAudioClip> clip) {
    if (!clip) return;
    // A one-shot leaves the player's own clip and playing state untouched.
    device_.Record({clip->Path(), false, !mute_});
}

namespace {

// Only RIFF/WAVE and Ogg files pass, as a real device would refuse anything else.
bool IsSoundFile(const std::vector<uint8_t>& head) {
    // The four bytes between the two tags hold a size, which is not checked.
    const bool wav = head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
                     std::memcmp(head.data() + 8, "WAVE", 4) == 0;
    const bool ogg = head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0;
    return wav || ogg;
}

}  // namespace

std::shared_ptr<IAudioClip> HeadlessAudioDevice::LoadClip(const std::string& path, std::vector<uint8_t> bytes) {
    if (!IsSoundFile(bytes)) return nullptr;
    return std::make_shared<HeadlessAudioClip>(path);
}

std::shared_ptr<IAudioClip> HeadlessAudioDevice::OpenStream(const std::string& path, StreamSource source) {
    std::vector<uint8_t> head;
    if (const auto* file = std::get_if<std::filesystem::path>(&source)) {
        std::ifstream in(*file, std::ios::binary);
        head.resize(12);
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        // Cut to what was read: a short file is judged by its real length, and a missing one
        // becomes empty and is refused.
        head.resize(static_cast<size_t>(in.gcount()));
    } else {
        head = std::get<std::vector<uint8_t>>(std::move(source));
    }
    if (!IsSoundFile(head)) return nullptr;
    return std::make_shared<HeadlessAudioClip>(path, true);
}

std::vector<HeadlessAudioDevice::Played> HeadlessAudioDevice::TakePlayed() {
    auto out = std::move(played_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    played_.clear();
    return out;
}

}  // namespace larkspur
