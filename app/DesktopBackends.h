// What the program runs the game on, made in the order the parts need each other: the cooked
// assets, the window (or a headless screen) with its fonts and renderer, the sound device (a
// silent one when there is none), the clock and the system services. A headless run opens nothing
// on the desktop: addresses and clipboard texts are only kept.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/AudioLog.h"
#include "app/CommandLine.h"
#include "core/async/IClock.h"
#include "platform/SystemClock.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/native/RecordingSystemServices.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSystemServices.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace larkspur {

class DesktopBackends {
public:
    // Throws for what keeps the game from starting at all (no display, no assets).
    DesktopBackends(const CommandLine& cl, const SdlRuntime& runtime);
    DesktopBackends(const DesktopBackends&) = delete;
    DesktopBackends& operator=(const DesktopBackends&) = delete;

    // Why a font of the game cannot be drawn ("Fonts/X: why"); empty when every one can.
    std::string FontProblem();
    // Says why the game cannot go on, on standard error and, for a player who started it from a
    // menu, in a box over the window; the exit status to return.
    int CannotStart(const std::string& why);

    IClock& Clock() { return *clock_; }
    ISystemServices& System() { return *system_; }
    IAudioDevice& Audio() { return *audio; }

    const std::filesystem::path assetFolder;
    FileAssetLoader assets;
    SdlScreen screen;
    SdlFonts fonts;
    SdlTextMeasurer measurer;
    SdlRenderer renderer;
    // A window without sound is worth telling the player; a headless run is silent by choice.
    bool soundMissing = false;
    std::unique_ptr<AudioLog> audio;
    VirtualClock virtualClock;

private:
    std::unique_ptr<IAudioDevice> device_;
    SystemClock systemClock_;
    IClock* clock_ = nullptr;
    SdlSystemServices sdlSystem_;
    RecordingSystemServices quietSystem_;
    ISystemServices* system_ = nullptr;
    bool boxes_ = false;
};

}  // namespace larkspur
