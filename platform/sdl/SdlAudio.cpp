/*
 * Plays decoded clips on mixer channels and streamed ones on the mixer's single music stream. A
 * player decides what sounds and at which level, and the device turns that into mixer calls,
 * scaling each level by the global volume. The device also remembers which player holds the music
 * stream, and music calls from other players do nothing. One-shots share the channels above the
 * players' own, so a start number tells a player whether its effect is still the one on a channel.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Logger.h"

namespace larkspur {

SdlAudioClip::~SdlAudioClip() {
    // Both halt what still plays them first.
    if (chunk_) Mix_FreeChunk(chunk_);
    // Freed here in the body, before `source_` is destroyed, so the stream never outlives the
    // bytes it reads.
    if (music_) Mix_FreeMusic(music_);
}

namespace {

class SdlAudioPlayer final : public IAudioPlayer {
public:
    SdlAudioPlayer(SdlAudioDevice& device, int channel) : device_(device), channel_(channel) {}
    ~SdlAudioPlayer() override { Stop(); }

    // Takes effect at the next Play; a sound already running is held by `playing_` and goes on.
    void SetClip(std::shared_ptr<IAudioClip> clip) override { clip_ = std::move(clip); }
    std::shared_ptr<IAudioClip> Clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }

    // Restarts from the beginning each time. With no clip, or one of another type, it only stops
    // what was playing.
    void Play() override {
        Halt();
        auto* clip = dynamic_cast<SdlAudioClip*>(clip_.get());
        if (!clip) return;
        // The mixer counts repeats: -1 goes on until halted, 0 plays once.
        const int loops = loop_ ? -1 : 0;
        const bool started = clip->Streams() ? device_.StartMusic(this, *clip, loops, Level())
                                             : device_.Start(channel_, *clip, loops, Level()) >= 0;
        if (!started) return;
        playing_ = clip_;  // kept until stopped: the sound must not go while it plays
        // A clip started during a pause is held at once, and UnPause lets it go on.
        if (paused_) {
            Mix_Pause(channel_);
            device_.PauseMusic(this, true);
        }
    }

    void PlayOneShot(std::shared_ptr<IAudioClip> clip) override {
        // An effect asked for while paused (an advert on screen) would only sound out of place later.
        auto* sdl = dynamic_cast<SdlAudioClip*>(clip.get());
        if (!sdl || paused_) return;
        Prune();
        const int channel = device_.Start(-1, *sdl, 0, Level());
        // The start number is read right after the start, and the kept clip matters because
        // freeing a chunk halts its channel.
        if (channel >= 0) shots_.push_back({channel, device_.StartNumber(channel), std::move(clip)});
    }

    // Leaves `paused_` as it is, so a Play after a Stop during a pause still waits for UnPause.
    void Stop() override {
        Halt();
        for (const auto& shot : LiveShots()) Mix_HaltChannel(shot.channel);
        shots_.clear();
    }

    void Pause() override {
        paused_ = true;
        Mix_Pause(channel_);
        device_.PauseMusic(this, true);
        for (const auto& shot : LiveShots()) Mix_Pause(shot.channel);
    }

    void UnPause() override {
        paused_ = false;
        Mix_Resume(channel_);
        device_.PauseMusic(this, false);
        for (const auto& shot : LiveShots()) Mix_Resume(shot.channel);
    }

    void SetMute(bool mute) override {
        mute_ = mute;
        ApplyLevel();
    }
    bool IsMute() const override { return mute_; }
    void SetVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        ApplyLevel();
    }
    float Volume() const override { return volume_; }
    // A paused clip still counts as playing, as the mixer reports paused channels and music that
    // way.
    bool IsPlaying() const override { return playing_ && (Mix_Playing(channel_) != 0 || device_.PlaysMusic(this)); }

private:
    float Level() const { return mute_ ? 0.0f : volume_; }
    // Stops both places, since SetClip may have swapped a streamed clip for a decoded one since
    // the last Play. The reference goes last because it may be the one keeping the clip alive.
    void Halt() {
        Mix_HaltChannel(channel_);
        device_.StopMusic(this);
        playing_.reset();
    }
    void ApplyLevel() {
        device_.SetChannelLevel(channel_, Level());
        device_.SetMusicLevel(this, Level());
        for (const auto& shot : LiveShots()) device_.SetChannelLevel(shot.channel, Level());
    }

    struct Shot {
        int channel;
        uint64_t start;
        std::shared_ptr<IAudioClip> clip;
    };
    // If a shot started on channel 9 as number 41 and another start there took number 57, the
    // numbers differ and the shot is over, even though the channel is busy. Without this check a
    // player would pause or halt someone else's effect.
    bool Live(const Shot& s) const { return device_.StartNumber(s.channel) == s.start && Mix_Playing(s.channel); }
    void Prune() {
        std::erase_if(shots_, [this](const Shot& s) { return !Live(s); });
    }
    // Finished shots are dropped first, which also releases their clips.
    std::vector<Shot> LiveShots() {
        Prune();
        return shots_;
    }

    SdlAudioDevice& device_;
    int channel_;
    std::shared_ptr<IAudioClip> clip_;
    std::shared_ptr<IAudioClip> playing_;
    std::vector<Shot> shots_;
    bool loop_ = false, mute_ = false, paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    // No change allowed: what the device differs in, SDL converts as it plays.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0)
        throw std::runtime_error(std::string("no sound: ") + Mix_GetError());
    Mix_AllocateChannels(kChannels);
    // The array starts out as zeros, so this must come before SetGlobalVolume, which would
    // otherwise set every channel silent.
    levels_.fill(1.0f);
    SetGlobalVolume(1.0f);
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltMusic();
    // -1 halts all channels.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
}

// `players_` is both the next player's channel and the first shared one. It never goes down, so
// the limit counts every player created in the device's life, and at least 32 - 8 = 24 channels
// stay shared.
std::unique_ptr<IAudioPlayer> SdlAudioDevice::CreatePlayer() {
    if (players_ >= kMaxPlayers) throw std::logic_error("too many audio players");
    const int channel = players_++;
    Mix_ReserveChannels(players_);
    return std::make_unique<SdlAudioPlayer>(*this, channel);
}

std::shared_ptr<IAudioClip> SdlAudioDevice::LoadClip(const std::string& path, std::vector<uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Logger::LogErrorFormat("sound '{0}' cannot be played: {1}", path, Mix_GetError());
        return nullptr;
    }
    return std::make_shared<SdlAudioClip>(path, chunk);
}

std::shared_ptr<IAudioClip> SdlAudioDevice::OpenStream(const std::string& path, StreamSource source) {
    Mix_Music* music = nullptr;
    std::vector<uint8_t> bytes;
    if (const auto* file = std::get_if<std::filesystem::path>(&source)) {
        music = Mix_LoadMUS(file->string().c_str());
    } else {
        bytes = std::get<std::vector<uint8_t>>(std::move(source));
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    }
    if (!music) {
        Logger::LogErrorFormat("music '{0}' cannot be played: {1}", path, Mix_GetError());
        return nullptr;
    }
    // Moving the vector hands over its buffer at the same address, so the stream's pointer into
    // the bytes stays valid inside the clip.
    return std::make_shared<SdlAudioClip>(path, music, std::move(bytes));
}

// MIX_MAX_VOLUME is 128, so a global volume of 0.5 and a level of 0.5 give 32.
int SdlAudioDevice::VolumeFor(float level) const {
    return static_cast<int>(std::lround(volume_ * std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::SetGlobalVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, VolumeFor(levels_[static_cast<size_t>(ch)]));
    Mix_VolumeMusic(VolumeFor(musicLevel_));
}

void SdlAudioDevice::SetChannelLevel(int channel, float level) {
    if (channel < 0 || channel >= kChannels) return;
    // Stored without the global volume, so SetGlobalVolume can work out each channel afresh.
    levels_[static_cast<size_t>(channel)] = level;
    Mix_Volume(channel, VolumeFor(level));
}

int SdlAudioDevice::FreeSharedChannel() const {
    int oldest = -1;
    // Begins after the players' channels, so a one-shot never takes one of those.
    for (int ch = players_; ch < kChannels; ++ch) {
        if (!Mix_Playing(ch)) return ch;
        // Start numbers only grow, so the smallest is the oldest: of 12, 9 and 15, the channel
        // with 9 is taken.
        if (oldest < 0 || starts_[static_cast<size_t>(ch)] < starts_[static_cast<size_t>(oldest)]) oldest = ch;
    }
    return oldest;  // every one busy: the effect that started first gives way
}

int SdlAudioDevice::Start(int channel, const SdlAudioClip& clip, int loops, float level) {
    if (channel < 0) channel = FreeSharedChannel();
    if (channel < 0 || channel >= kChannels || !clip.Chunk()) return -1;
    Mix_HaltChannel(channel);
    // The volume is set before the channel starts, so a muted sound is never heard for a moment.
    SetChannelLevel(channel, level);
    if (Mix_PlayChannel(channel, clip.Chunk(), loops) < 0) {
        Logger::LogErrorFormat("sound '{0}' did not start: {1}", clip.Path(), Mix_GetError());
        return -1;
    }
    // Counted up before use, so 0 stays the mark of a channel never started.
    starts_[static_cast<size_t>(channel)] = ++nextStart_;
    return channel;
}

bool SdlAudioDevice::StartMusic(const void* player, const SdlAudioClip& clip, int loops, float level) {
    if (!clip.Music()) return false;
    // Must come before SetMusicLevel, which ignores any player but the holder. The previous
    // holder's PlaysMusic turns false from here on.
    musicPlayer_ = player;
    // As for a channel: the level first, so a muted music is never heard for a moment.
    SetMusicLevel(player, level);
    if (Mix_PlayMusic(clip.Music(), loops) != 0) {
        Logger::LogErrorFormat("music '{0}' did not start: {1}", clip.Path(), Mix_GetError());
        // After a failed start nobody holds the stream, so later pauses and levels from this
        // player do nothing.
        musicPlayer_ = nullptr;
        return false;
    }
    return true;
}

void SdlAudioDevice::SetMusicLevel(const void* player, float level) {
    if (player != musicPlayer_) return;
    musicLevel_ = level;
    Mix_VolumeMusic(VolumeFor(level));
}

bool SdlAudioDevice::PlaysMusic(const void* player) const {
    return player == musicPlayer_ && Mix_PlayingMusic() != 0;
}

void SdlAudioDevice::StopMusic(const void* player) {
    if (player != musicPlayer_) return;
    Mix_HaltMusic();
    musicPlayer_ = nullptr;
}

void SdlAudioDevice::PauseMusic(const void* player, bool pause) {
    // The mixer pauses its music as a whole, so without this check one player's pause would
    // silence another's music.
    if (player != musicPlayer_) return;
    if (pause)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

}  // namespace larkspur
