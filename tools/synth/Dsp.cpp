/*
 * Generates, filters and measures sound as buffers of doubles. The random sources and filters work
 * one sample per call and carry their state from call to call, so each stream needs its own object
 * and the same seed gives the same sound. The Apply functions change a whole buffer in place
 * without lengthening it; EffectTail estimates how many seconds an effect rings on after its input
 * ends. Measure leaves the signal alone and reports peak, RMS and K-weighted loudness.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace larkspur::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds off the jump where a phase wraps, to reduce aliasing. `t` is the phase from 0 to 1 and
// `dt` the phase step per sample; only the sample on either side of the wrap is changed. With dt =
// 0.1 and t = 0.05 the result is 0.5 + 0.5 - 0.25 - 1 = -0.25, which lifts a saw from -0.9 to
// -0.65.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Rounding down rather than towards zero keeps negative phases in the cycle: -0.25 gives 0.75.
double Fraction(double x) {
    return x - std::floor(x);
}

// Takes an amplitude ratio, hence the factor 20; Lufs takes a mean square and uses 10. Both return
// -200 for silence instead of minus infinity.
double DecibelOf(double ratio) {
    return ratio > 0.0 ? 20.0 * std::log10(ratio) : -200.0;
}

// A biquad, direct form I; used only by the loudness weighting.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting of loudness meters (a high shelf for the head, a high pass for the ear's bass deafness),
// designed for any sample rate.
std::vector<double> KWeighted(const std::vector<double>& signal, double sampleRate) {
    // f0, q, k and a0 are reused for the second filter, so the shelf must be built before they are
    // overwritten.
    double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(std::numbers::pi * f0 / sampleRate);
    double vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(std::numbers::pi * f0 / sampleRate);
    a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the signal adds no loudness
    // once the filter has settled.
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    std::vector<double> out(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) out[i] = highPass.Process(shelf.Process(signal[i]));
    return out;
}

double Lufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

}  // namespace

// The state only steps by an odd constant and so passes through all 2^64 values before repeating;
// any seed works, zero included. Changing a constant here changes every sound built from a seed.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// For one seed, different values cannot collide: the odd multiplier, the xor and the mixing in
// Next are all reversible.
std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t value) {
    Random r(seed ^ (value * 0xD6E8FEB86659FD93ull));
    return r.Next();
}

std::uint64_t HashText(const std::string& text) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    // Read as unsigned so that bytes above 127 hash the same whether or not the platform's char is
    // signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

SmoothRandom::SmoothRandom(std::uint64_t seed, double rate, double sampleRate)
    : random_(seed), step_(rate / sampleRate), from_(random_.Bipolar()), to_(random_.Bipolar()) {}

double SmoothRandom::Next() {
    position_ += step_;
    // A loop, not a single test, because a rate above the sample rate passes several targets in
    // one step.
    while (position_ >= 1.0) {
        position_ -= 1.0;
        from_ = to_;
        to_ = random_.Bipolar();
    }
    // The cosine is flat at both ends, so the curve has no corner at a target. A quarter of the
    // way along, s is about 0.146.
    double s = 0.5 - 0.5 * std::cos(std::numbers::pi * position_);
    return from_ + (to_ - from_) * s;
}

double NoiseSource::Next() {
    double white = random_.Bipolar();
    switch (colour_) {
        case NoiseColour::White:
            return white;
        case NoiseColour::Pink: {
            // Paul Kellet's pink filter: -3 dB per octave within a fraction of a dB.
            b_[0] = 0.99886 * b_[0] + white * 0.0555179;
            b_[1] = 0.99332 * b_[1] + white * 0.0750759;
            b_[2] = 0.96900 * b_[2] + white * 0.1538520;
            b_[3] = 0.86650 * b_[3] + white * 0.3104856;
            b_[4] = 0.55000 * b_[4] + white * 0.5329522;
            b_[5] = -0.7616 * b_[5] - white * 0.0168980;
            double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
            // Holds this sample's white noise for the next call, so it must be set after the sum
            // above has used the previous one.
            b_[6] = white * 0.115926;
            return pink * 0.11;
        }
        case NoiseColour::Brown:
            // Dividing by 1.02 makes the running sum leak; without it the value would wander
            // without limit.
            b_[0] = (b_[0] + 0.02 * white) / 1.02;
            return b_[0] * 3.5;
    }
    return white;
}

double Oscillate(Waveform wave, double phase, double dt, double width) {
    double t = Fraction(phase);
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * t);
        case Waveform::Saw:
            return 2.0 * t - 1.0 - PolyBlep(t, dt);
        case Waveform::Square: {
            double v = t < width ? 1.0 : -1.0;
            v += PolyBlep(t, dt);
            // The falling edge sits at t = width, so the phase is shifted to put the wrap there:
            // with width 0.25, t = 0.25 becomes 0.
            v -= PolyBlep(Fraction(t + 1.0 - width), dt);
            return v;
        }
        case Waveform::Triangle:
            // The quarter-cycle shift starts the triangle like the sine: 0 at t = 0, 1 at 0.25 and
            // -1 at 0.75. It has no jump, so it needs no PolyBlep.
            return 1.0 - 4.0 * std::abs(Fraction(t + 0.25) - 0.5);
        case Waveform::Noise:
        case Waveform::Crackle:
            break;
    }
    return 0.0;
}

void OnePole::Set(double freq, double sampleRate) {
    // The upper limit stays below half the sample rate, where the tangent in Svf::Set would run
    // off to infinity.
    freq = std::clamp(freq, 1.0, 0.49 * sampleRate);
    a_ = 1.0 - std::exp(-kTwoPi * freq / sampleRate);
}

void Svf::Set(double freq, double q, double sampleRate) {
    freq = std::clamp(freq, 1.0, 0.49 * sampleRate);
    double g = std::tan(std::numbers::pi * freq / sampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// s1_ and s2_ are the memories of two integrators; v1 is the band signal and v2 the low one.
// Scaling the band by k_ gives it a gain of 1 at the centre frequency whatever q is, and the three
// outputs add up to x.
Svf::Out Svf::Process(double x) {
    double v3 = x - s2_;
    double v1 = a1_ * s1_ + a2_ * v3;
    double v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    return {v2, k_ * v1, x - k_ * v1 - v2};
}

void Filter::Set(double freq, double q) {
    // The one-pole types have no resonance, so q is ignored for them.
    if (type_ == FilterType::LowPass || type_ == FilterType::HighPass)
        onePole_.Set(freq, sampleRate_);
    else
        svf_.Set(freq, q, sampleRate_);
}

double Filter::Process(double x) {
    switch (type_) {
        case FilterType::LowPass:
            return onePole_.LowPass(x);
        case FilterType::HighPass:
            return onePole_.HighPass(x);
        case FilterType::BandPass:
            return svf_.Process(x).band;
        case FilterType::LowPass2:
            return svf_.Process(x).low;
        case FilterType::HighPass2:
            return svf_.Process(x).high;
    }
    return x;
}

void ApplyEcho(std::vector<double>& signal, double sampleRate, const Effect& echo) {
    std::size_t delay = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(echo.time * sampleRate)));
    std::vector<double> line(delay, 0.0);
    std::size_t at = 0;
    double damped = 0.0;
    for (double& x : signal) {
        // The slot still holds what was stored `delay` samples ago, so it must be read before it
        // is overwritten. At 48000 Hz a time of 0.25 s makes 12000 slots.
        double repeat = line[at];
        damped += (1.0 - echo.damp) * (repeat - damped);  // each repeat a little duller, as in a room
        line[at] = x + echo.feedback * damped;
        x += echo.mix * repeat;
        at = (at + 1) % delay;
    }
}

void ApplyReverb(std::vector<double>& signal, double sampleRate, const Effect& reverb) {
    // A small Schroeder-Moorer room: eight damped combs in parallel, four all-passes in series.
    static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
    // The line lengths are samples at 44100 Hz and are scaled to keep their duration: 1116 becomes
    // 1215 at 48000 Hz.
    double scale = sampleRate / 44100.0;
    // For room from 0 to 1 this runs from 0.7 to 0.98, below 1 so that the combs die away.
    double feedback = 0.7 + 0.28 * reverb.room;
    double damp = 0.4 * reverb.damp;
    struct Comb {
        std::vector<double> line;
        std::size_t at = 0;
        double store = 0.0;
    };
    std::vector<Comb> combs;
    for (int length : kCombs)
        combs.push_back({std::vector<double>(std::max<std::size_t>(1, std::lround(length * scale)), 0.0)});
    std::vector<Comb> allPasses;
    for (int length : kAllPasses)
        allPasses.push_back({std::vector<double>(std::max<std::size_t>(1, std::lround(length * scale)), 0.0)});
    for (double& x : signal) {
        double input = x * 0.015;
        double wet = 0.0;
        for (Comb& c : combs) {
            double y = c.line[c.at];
            c.store = y * (1.0 - damp) + c.store * damp;
            c.line[c.at] = input + c.store * feedback;
            c.at = (c.at + 1) % c.line.size();
            wet += y;
        }
        for (Comb& a : allPasses) {
            double delayed = a.line[a.at];
            // Stores the incoming value, so it must come before wet is replaced by this stage's
            // output.
            a.line[a.at] = wet + delayed * 0.5;
            a.at = (a.at + 1) % a.line.size();
            wet = delayed - wet;
        }
        x += reverb.mix * 3.0 * wet;
    }
}

double EffectTail(const Effect& effect) {
    switch (effect.type) {
        case EffectType::Echo: {
            if (effect.feedback <= 0.0 || effect.mix <= 0.0) return effect.time;
            // Counts the repeats until mix * feedback^n falls to 1e-4, or -80 dB, for feedback
            // below 1. With both at 0.5 that is 12.3, rounded up to 13, so a time of 0.3 s gives
            // 14 * 0.3 = 4.2 s.
            double repeats = std::ceil(std::log(1e-4 / effect.mix) / std::log(effect.feedback));
            return std::min(30.0, (std::max(repeats, 0.0) + 1.0) * effect.time);
        }
        case EffectType::Reverb: {
            double feedback = 0.7 + 0.28 * effect.room;
            // Time for the longest comb to fall by 80 dB, leaving out damping: about 1 s for room
            // 0 and 16.8 s for room 1.
            return std::min(20.0, -4.0 * (1617.0 / 44100.0) / std::log10(feedback) + 0.05);
        }
        case EffectType::Filter:
            return 0.05;
        case EffectType::Drive:
        case EffectType::Gain:
            return 0.0;
    }
    return 0.0;
}

void ApplyLimiter(std::vector<double>& signal, double sampleRate, double ceiling) {
    std::size_t n = signal.size();
    if (n == 0) return;
    std::size_t ahead = std::max<std::size_t>(1, static_cast<std::size_t>(0.0015 * sampleRate));
    std::vector<double> needed(n);
    for (std::size_t i = 0; i < n; ++i) {
        double a = std::abs(signal[i]);
        needed[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // The lowest gain needed within `ahead` either side, then averaged over the same span: the average around a
    // peak only takes values from windows that contain the peak, so it never lets the peak through.
    std::vector<double> low(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t from = i > ahead ? i - ahead : 0, to = std::min(n - 1, i + ahead);
        low[i] = *std::min_element(needed.begin() + static_cast<std::ptrdiff_t>(from),
                                   needed.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    }
    std::vector<double> prefix(n + 1, 0.0);
    // With running sums each window average below costs one subtraction, however long the window.
    for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + low[i];
    double recover = 1.0 - std::exp(-1.0 / (0.04 * sampleRate));
    double gain = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t from = i > ahead ? i - ahead : 0, to = std::min(n - 1, i + ahead);
        double smooth = (prefix[to + 1] - prefix[from]) / static_cast<double>(to + 1 - from);
        if (from == 0 || to == n - 1) smooth = std::min(smooth, low[i]);  // the average is short at the ends
        // The gain follows `smooth` down at once but climbs back with a time constant of 40 ms, so
        // it does not pump. It never exceeds `smooth`, which is what keeps peaks under the
        // ceiling.
        gain = std::min(smooth, gain + (1.0 - gain) * recover);
        signal[i] *= gain;
    }
}

Measurement Measure(const std::vector<double>& signal, double sampleRate) {
    Measurement m;
    if (signal.empty()) return m;
    double peak = 0.0, sum = 0.0;
    for (double x : signal) {
        peak = std::max(peak, std::abs(x));
        sum += x * x;
    }
    m.peakDb = DecibelOf(peak);
    m.rmsDb = sum > 0.0 ? 10.0 * std::log10(sum / static_cast<double>(signal.size())) : -200.0;

    std::vector<double> weighted = KWeighted(signal, sampleRate);
    std::vector<double> prefix(weighted.size() + 1, 0.0);
    for (std::size_t i = 0; i < weighted.size(); ++i) prefix[i + 1] = prefix[i] + weighted[i] * weighted[i];
    // A plain mean over the whole signal; quiet stretches count too.
    m.integratedLufs = Lufs(prefix.back() / static_cast<double>(weighted.size()));
    // Windows of 400 ms every 10 ms; a sound shorter than a window counts as padded with silence, as the ear
    // hears a very short sound as softer.
    std::size_t window = static_cast<std::size_t>(0.4 * sampleRate);
    std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(0.01 * sampleRate));
    double best = 0.0;
    // `end` runs past the signal so that windows partly in the silence after it are tried too;
    // both bounds are clamped to the samples that exist.
    for (std::size_t end = hop; end < weighted.size() + window + hop; end += hop) {
        std::size_t hi = std::min(end, weighted.size());
        std::size_t lo = end > window ? std::min(end - window, weighted.size()) : 0;
        best = std::max(best, prefix[hi] - prefix[lo]);
    }
    // Divides by the full window even for short sounds: 100 ms of steady tone reads about 6 dB
    // below its own mean.
    m.momentaryMaxLufs = Lufs(best / static_cast<double>(window));
    return m;
}

}  // namespace larkspur::synth
