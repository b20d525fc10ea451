/*
 * Plays music and one-shot effects through two separate players of one audio device, looking clips
 * up by name when a play is requested. Mutes and volumes are copied from the saved data only when
 * UpdateMutes runs, so a changed setting needs another call. Two independent pause reasons are
 * merged into one held state in ApplyPause.
 */
#include "assets/SoundMixer.h"

#include "model/DependencyObject.h"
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
    // The cast to float keeps the fraction: a saved volume of half MaxVolume gives 0.5, and
    // MaxVolume itself gives 1.
    music_->SetVolume(static_cast<float>(data.VolumeBGM()) / DataModel::MaxVolume);
    sound_->SetVolume(static_cast<float>(data.VolumeSound()) / DataModel::MaxVolume);
}

void SoundMixer::PlayMusic(std::string_view name) {
    if (music_->IsPlaying()) music_->Stop();
    // An empty name keeps the clip already set, which then plays again.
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
    advertPaused_ = true;
    ApplyPause();
}

void SoundMixer::UnPauseAll() {
    advertPaused_ = false;
    ApplyPause();
}

void SoundMixer::SetApplicationPaused(bool paused) {
    applicationPaused_ = paused;
    ApplyPause();
}

void SoundMixer::ApplyPause() {
    const bool hold = advertPaused_ || applicationPaused_;
    // Players are touched only when the combined state changes. If an advert ends while the
    // application is still paused, hold stays true and nothing resumes yet.
    if (hold == held_) return;
    held_ = hold;
    if (hold) {
        music_->Pause();
        sound_->Pause();
    } else {
        music_->UnPause();
        sound_->UnPause();
    }
}

}  // namespace larkspur
