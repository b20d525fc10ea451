// Small signal-processing parts of the synthesizer: random numbers, oscillators, filters, delays, loudness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/Recipe.h"

namespace larkspur::synth {

// splitmix64: the same numbers on every compiler and platform, which the standard distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double Bipolar() { return 2.0 * Uniform() - 1.0; }                          // [-1, 1)

private:
    std::uint64_t state_;
};

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t value);
std::uint64_t HashText(const std::string& text);

// Random values `rate` times a second, joined by smooth curves: the natural wobble of a voice or a hand.
class SmoothRandom {
public:
    SmoothRandom(std::uint64_t seed, double rate, double sampleRate);
    double Next();  // -1 .. 1

private:
    Random random_;
    double step_;
    double position_ = 0.0;
    double from_;
    double to_;
};

class NoiseSource {
public:
    NoiseSource(NoiseColour colour, std::uint64_t seed) : colour_(colour), random_(seed) {}
    double Next();

private:
    NoiseColour colour_;
    Random random_;
    double b_[7] = {};
};

// One band-limited cycle value at `phase` (in cycles); dt is the phase step per sample.
double Oscillate(Waveform wave, double phase, double dt, double width);

class OnePole {
public:
    void Set(double freq, double sampleRate);
    double LowPass(double x) { return y_ += a_ * (x - y_); }
    double HighPass(double x) { return x - LowPass(x); }

private:
    double a_ = 1.0;
    double y_ = 0.0;
};

// Trapezoidal state-variable filter: stays stable while its frequency moves every sample.
class Svf {
public:
    struct Out {
        double low;
        double band;  // unity gain at the centre
        double high;
    };
    void Set(double freq, double q, double sampleRate);
    Out Process(double x);

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double s1_ = 0.0, s2_ = 0.0;
};

// A filter of a recipe, with its state.
class Filter {
public:
    Filter(FilterType type, double sampleRate) : type_(type), sampleRate_(sampleRate) {}
    void Set(double freq, double q);
    double Process(double x);

private:
    FilterType type_;
    double sampleRate_;
    OnePole onePole_;
    Svf svf_;
};

void ApplyEcho(std::vector<double>& signal, double sampleRate, const Effect& echo);
void ApplyReverb(std::vector<double>& signal, double sampleRate, const Effect& reverb);
// How long an echo or reverb keeps sounding after its input stops, s.
double EffectTail(const Effect& effect);

// Look-ahead peak limiter: keeps every sample within `ceiling` (linear) by turning the gain down around the
// peaks only, smoothly (1.5 ms ahead, about 40 ms to recover).
void ApplyLimiter(std::vector<double>& signal, double sampleRate, double ceiling);

struct Measurement {
    double peakDb = -200.0;            // sample peak, dBFS
    double rmsDb = -200.0;             // whole sound, dBFS
    double momentaryMaxLufs = -200.0;  // loudest 400 ms window, K-weighted
    double integratedLufs = -200.0;    // whole sound, K-weighted, ungated
};
Measurement Measure(const std::vector<double>& signal, double sampleRate);

}  // namespace larkspur::synth
