// SDL and its three companion libraries, started once for the run and shut down in reverse.
// A headless run asks SDL for its dummy video and audio drivers, so nothing appears on screen
// and no sound device is opened, while everything else (events, software rendering, decoding
// pictures, fonts and sounds) works as in a normal run.
#pragma once

#include <string>

namespace larkspur {

struct SdlRuntimeOptions {
    bool headless = false;
    bool audio = true;  // false: no audio subsystem at all
};

class SdlRuntime {
public:
    // Throws std::runtime_error with SDL's reason when SDL cannot start.
    explicit SdlRuntime(SdlRuntimeOptions options);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool Headless() const { return options_.headless; }
    // Whether the audio subsystem came up; when not, `AudioError()` says why.
    bool HasAudio() const { return audio_; }
    const std::string& AudioError() const { return audioError_; }
    std::string VideoDriver() const;

private:
    SdlRuntimeOptions options_;
    bool audio_ = false;
    std::string audioError_;
    bool image_ = false;
    bool ttf_ = false;
};

}  // namespace larkspur
