#include "assets/SoundMixer.h"

#include "core/DependencyObject.h"
#include "save/DataModel.h"

namespace larkspur {

SoundMixer::SoundMixer(IAudioDevice& device, ClipLookup findClip)
    : device_(device), findClip_(std::move(findClip)), music_(device.CreatePlayer()), sound_(device.CreatePlayer()) {
    music_->SetLoop(true);
}

void SoundMixer::Initialize() {
    UpdateMutes();
    device_.SetGlobalVolume(GlobalVolume);
}

void SoundMixer::UpdateMutes() {
    const auto& data = DependencyObject::Data();
    music_->SetMute(data.MuteBGM());
    sound_->SetMute(data.MuteSound());
}

void SoundMixer::PlayMusic(std::string_view name) {
    if (music_->IsPlaying()) music_->Stop();
    if (!name.empty())
        if (auto clip = findClip_(name)) music_->SetClip(std::move(clip));
    music_->Play();
}

void SoundMixer::StopMusic() { music_->Stop(); }

void SoundMixer::PlaySound(std::string_view name) {
    if (name.empty()) return;
    if (auto clip = findClip_(name)) sound_->PlayOneShot(std::move(clip));
}

void SoundMixer::PauseAll() {
    if (isPaused_) return;
    music_->Pause();
    sound_->Pause();
    isPaused_ = true;
}

void SoundMixer::UnPauseAll() {
    if (!isPaused_) return;
    music_->UnPause();
    sound_->UnPause();
    isPaused_ = false;
}

}  // namespace larkspur
