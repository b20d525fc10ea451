#include "app/DesktopBackends.h"

#include <cstdio>

#include "app/AssetFolder.h"
#include "core/Constants.h"
#include "core/Logger.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/DataFolder.h"
#include "platform/sdl/SdlAudio.h"

namespace larkspur {

namespace {

// Japanese texts drawn below this pixel size take the heavier weight of their face.
constexpr int kSmallJapanesePixels = 24;

SdlScreenOptions ScreenOptions(const CommandLine& cl) {
    SdlScreenOptions options{{cl.window.width, cl.window.height}, cl.fullscreen, cl.headless, !cl.fast};
    options.fitToDisplay = !cl.windowGiven;
    return options;
}

SdlFonts& WithSmallJapaneseFace(SdlFonts& fonts) {
    // Klee's pencil strokes thin out when drawn small; its semibold stays legible there.
    fonts.SetSmallSizeFace(std::string(Constants::FontOf(Language::Japanese)),
                           std::string(Constants::FontOf(Language::Japanese)) + "-SemiBold", kSmallJapanesePixels);
    return fonts;
}

std::unique_ptr<IAudioDevice> OpenSoundDevice(const SdlRuntime& runtime) {
    if (!runtime.HasAudio()) {
        Logger::LogErrorFormat("playing without sound: {0}", runtime.AudioError());
        return nullptr;
    }
    try {
        return std::make_unique<SdlAudioDevice>();
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("playing without sound: {0}", e.what());
        return nullptr;
    }
}

}  // namespace

DesktopBackends::DesktopBackends(const CommandLine& cl, const SdlRuntime& runtime)
    : assetFolder(FindAssetFolder(cl.assets, ProgramFolder())),
      assets(assetFolder),
      screen(ScreenOptions(cl)),
      fonts(assets, std::string(Constants::FontOf(Language::English))),
      measurer(WithSmallJapaneseFace(fonts)),
      renderer(screen.Renderer(), fonts),
      quietSystem_(SdlSystemServices::PreferredLocale()),
      // Scripts and tests read standard error: a box there would wait for a click that never comes.
      boxes_(!cl.headless && !cl.automation && !cl.screenshot) {
    device_ = OpenSoundDevice(runtime);
    soundMissing = !device_ && !cl.headless;
    if (!device_) device_ = std::make_unique<HeadlessAudioDevice>();
    audio = std::make_unique<AudioLog>(*device_);
    clock_ = cl.fast ? static_cast<IClock*>(&virtualClock) : &systemClock_;
    system_ = cl.headless ? static_cast<ISystemServices*>(&quietSystem_) : &sdlSystem_;
}

std::string DesktopBackends::FontProblem() {
    for (const auto& font : Constants::Fonts)
        if (auto problem = fonts.Check(font.Path); !problem.empty()) return std::string(font.Path) + ": " + problem;
    return "";
}

int DesktopBackends::CannotStart(const std::string& why) {
    std::fprintf(stderr, "larkspur: the game could not start: %s\n", why.c_str());
    if (boxes_) screen.ShowError("Larkspur", "The game could not start: " + why);
    return 1;
}

}  // namespace larkspur
