// Turns a recipe into samples: renders the voice tree, applies the effects, sets the level.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Dsp.h"
#include "tools/synth/Recipe.h"

namespace larkspur::synth {

struct Rendered {
    std::vector<double> samples;  // -1 .. 1, level already set
    int sampleRate = 44100;
    double gainDb = 0.0;       // what the level step added
    bool peakLimited = false;  // the peak ceiling, not the loudness target, set the gain
    Measurement measured;      // of the final samples
};

// Deterministic: the same recipe gives the same samples. Throws RecipeError for a recipe that cannot be
// rendered (a hit without a pitch for a pitched tone, a sound that renders silence).
Rendered Render(const Recipe& recipe);

// Rounds to 16-bit PCM.
std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples);

}  // namespace larkspur::synth
