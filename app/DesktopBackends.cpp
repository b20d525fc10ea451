#include "app/DesktopBackends.h"

#include <cstdio>

#include "app/AssetFolder.h"
#include "app/SdlSetup.h"
#include "core/Constants.h"
#include "core/Logger.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/DataFolder.h"

namespace larkspur {

namespace {

SdlScreenOptions ScreenOptions(const CommandLine& cl) {
    SdlScreenOptions options{{cl.window.width, cl.window.height}, cl.fullscreen, cl.headless, !cl.fast};
    options.fitToDisplay = !cl.windowGiven;
    return options;
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order here, so
// moving a declaration can hand a part something not yet made.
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
    // Has to be worked out before the silent device fills the gap below, after which device_ is no
    // longer null.
    soundMissing = !device_ && !cl.headless;
    if (!device_) device_ = std::make_unique<HeadlessAudioDevice>();
    audio = std::make_unique<AudioLog>(*device_);
    clock_ = cl.fast ? static_cast<IClock*>(&virtualClock) : &systemClock_;
    system_ = cl.headless ? static_cast<ISystemServices*>(&quietSystem_) : &sdlSystem_;
}

std::string DesktopBackends::FontProblem() { return larkspur::FontProblem(fonts); }

int DesktopBackends::CannotStart(const std::string& why) {
    std::fprintf(stderr, "larkspur: the game could not start: %s\n", why.c_str());
    if (boxes_) screen.ShowError("Larkspur", "The game could not start: " + why);
    return 1;
}

}  // namespace larkspur
