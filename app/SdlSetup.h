// What every program of the game on SDL sets up alike, the desktop's and the web page's: the
// sound device (or none, said in the log) and the game's fonts.
#pragma once

#include <memory>
#include <string>

#include "platform/IAudio.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRuntime.h"

namespace larkspur {

// The sound device, or null (with the reason logged) when there is none to play on.
std::unique_ptr<IAudioDevice> OpenSoundDevice(const SdlRuntime& runtime);

// Gives the Japanese face its heavier weight for small texts; returns the fonts for chaining.
SdlFonts& WithSmallJapaneseFace(SdlFonts& fonts);

// Why a font of the game cannot be drawn ("Fonts/X: why"); empty when every one can.
std::string FontProblem(SdlFonts& fonts);

}  // namespace larkspur
