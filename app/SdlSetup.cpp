#include "app/SdlSetup.h"

#include <exception>

#include "core/Constants.h"
#include "core/Logger.h"
#include "platform/sdl/SdlAudio.h"

namespace larkspur {

namespace {
// Japanese texts drawn below this pixel size take the heavier weight of their face.
constexpr int kSmallJapanesePixels = 24;
}  // namespace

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

SdlFonts& WithSmallJapaneseFace(SdlFonts& fonts) {
    // Klee's pencil strokes thin out when drawn small; its semibold stays legible there.
    fonts.SetSmallSizeFace(std::string(Constants::FontOf(Language::Japanese)),
                           std::string(Constants::FontOf(Language::Japanese)) + "-SemiBold", kSmallJapanesePixels);
    return fonts;
}

std::string FontProblem(SdlFonts& fonts) {
    for (const auto& font : Constants::Fonts)
        if (auto problem = fonts.Check(font.Path); !problem.empty()) return std::string(font.Path) + ": " + problem;
    return "";
}

}  // namespace larkspur
