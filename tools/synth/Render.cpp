/*
 * Turns a parsed recipe into finished samples in two stages. First a renderer walks the tree of
 * voices: repeats, groups and note sequences pass a context (pitch, gate, velocity, detune, seed)
 * down to the tones, and the buffers that come back are mixed at their start offsets and run
 * through effects on the way up. Then the mix is trimmed and faded, or left as it is for a loop,
 * and its gain is searched until loudness and peak fit the recipe's level. Random choices come
 * from seeds mixed out of the recipe's seed and places in the tree, so the order of draws shapes
 * the sound.
 */
#include "tools/synth/Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkspur::synth {

namespace {

using Buffer = std::vector<double>;

constexpr double kSixtyDb = 6.907755278982137;  // ln(1000): e^-x falls 60 dB at x = this
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Amplitude ratio, not power: -20 dB gives 0.1 and +6 dB about 2.
double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

// What a voice is asked to play: by a sequence (a note) or by its parent (nothing in particular).
struct Context {
    double baseFreq = 0.0;  // the note's frequency; 0 for none
    double gate = -1.0;     // how long the note is held, s; below 0 for none
    double velocity = 1.0;
    // Added to by each repeat on the way down, so nested repeats stack their detunes.
    double cents = 0.0;  // detune from repeats
    std::uint64_t seed = 0;
};

// The level at t seconds for a key held for `gate` seconds. The lambda gives the level as if the
// key were never let go; the release then scales the level reached at the gate, so letting go
// halfway through the decay makes no jump. With sustain 0.5 and decay 1 s, the level one second
// into the decay is 0.5 + 0.5 × 0.001 = 0.5005.
double EnvelopeAt(const Envelope& e, double gate, double t) {
    auto held = [&e](double u) {
        // With an attack of 0 this test fails from u = 0 on, so the division by zero is never
        // reached.
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.hold) return 1.0;
        u -= e.hold;
        if (e.decay <= 0.0) return e.sustain;
        return e.sustain + (1.0 - e.sustain) * std::exp(-kSixtyDb * u / e.decay);
    };
    gate = std::max(gate, e.attack);  // a key let go early still finishes its attack, as a struck string would
    if (t < gate) return held(t);
    if (e.release <= 0.0) return 0.0;
    double x = (t - gate) / e.release;
    if (x >= 1.0) return 0.0;
    // Exponential, bent to reach exactly zero at the end so no note ends in a step.
    static const double floor = std::exp(-kSixtyDb);
    return held(gate) * (std::exp(-kSixtyDb * x) - floor) / (1.0 - floor);
}

// Depth of a modulation at time t: nothing before its delay, then fading in over 0.2 s.
double ModulationDepth(const Modulation& m, double t) {
    if (!m.enabled() || t < m.delay) return 0.0;
    // With a delay of 0.5 s and a depth of 30, t = 0.6 gives 15 and t = 0.7 the full 30. With no
    // delay there is no fade-in: the depth is full from the first sample.
    return m.depth * std::min(1.0, m.delay > 0.0 ? (t - m.delay) / 0.2 : 1.0);
}

class Renderer {
public:
    // Keeps a reference, so the recipe must outlive the renderer. A looping recipe must have a
    // duration, which is read here without a check.
    explicit Renderer(const Recipe& recipe)
        : recipe_(recipe),
          rate_(recipe.sampleRate),
          loop_(recipe.loop ? static_cast<std::size_t>(std::lround(*recipe.duration * recipe.sampleRate)) : 0) {}

    // Returns the mix before any levelling. When looping, the result is exactly loop_ samples
    // long, because Fold pads a short mix as well as wrapping a long one.
    Buffer RenderAll() {
        Buffer mix;
        for (std::size_t i = 0; i < recipe_.voices.size(); ++i) {
            const Node& voice = recipe_.voices[i];
            Context context;
            context.seed = MixSeed(recipe_.seed, i + 1);
            // The caller places a node at its start; RenderNode leaves it out. The same holds for
            // group children and for a sequence's instrument.
            MixInto(mix, RenderNode(voice, context), Samples(voice.start), 1.0);
        }
        ApplyEffects(mix, recipe_.effects);
        if (loop_ > 0) Fold(mix);
        return mix;
    }

private:
    const Recipe& recipe_;
    double rate_;
    std::size_t loop_;  // loop length in samples; 0 when the sound does not loop

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw RecipeError(recipe_.source + ": " + where + ": " + what);
    }

    // Rounds to the nearest sample: 0.25 s at 44100 Hz is 11025. The time must not be negative, as
    // the cast to an unsigned type would make it a huge offset.
    std::size_t Samples(double seconds) const { return static_cast<std::size_t>(std::lround(seconds * rate_)); }

    static void MixInto(Buffer& out, const Buffer& in, std::size_t offset, double gain) {
        // Returning here keeps an empty input from stretching `out` with silence up to the offset.
        if (in.empty()) return;
        if (out.size() < offset + in.size()) out.resize(offset + in.size(), 0.0);
        for (std::size_t i = 0; i < in.size(); ++i) out[offset + i] += gain * in[i];
    }

    // A looping sound: whatever rings past the loop's end sounds again at its start.
    void Fold(Buffer& b) const {
        // With a loop of 4 and 10 samples, samples 4 and 8 both land on 0, and 5 and 9 on 1. The
        // target always lies before loop_, so no sample still to be read is altered. Needs loop_
        // above 0.
        for (std::size_t i = loop_; i < b.size(); ++i) b[i % loop_] += b[i];
        b.resize(loop_, 0.0);
    }

    // Works on a node's buffer as well as on the whole mix. A node's buffer folded here starts at
    // the node's own start, not the loop's; that is fine, because the final Fold wraps whatever
    // its offset pushes past the end.
    void ApplyEffects(Buffer& b, const std::vector<Effect>& effects) const {
        if (effects.empty()) return;
        double tail = 0.0;
        for (const Effect& e : effects) tail += EffectTail(e);
        // For example, with a loop of 88200 samples, 80000 samples plus a tail of 22050 pass the
        // end and take the two-period way. A sum equal to the loop length still fits and goes the
        // plain way.
        if (loop_ > 0 && b.size() + Samples(tail) > loop_) {
            // A sound as long as the loop: run the effects over two periods and keep the second, so the echoes
            // of the end land on the start and the filters start the period in the state the end leaves them in.
            // (A short sound, such as one note, whose tail ends within the loop is done the plain way below.)
            Fold(b);
            Buffer twice(2 * loop_);
            std::copy(b.begin(), b.end(), twice.begin());
            std::copy(b.begin(), b.end(), twice.begin() + static_cast<std::ptrdiff_t>(loop_));
            for (const Effect& e : effects) ApplyEffect(twice, e);
            std::copy(twice.begin() + static_cast<std::ptrdiff_t>(loop_), twice.end(), b.begin());
            return;
        }
        for (const Effect& e : effects) {
            // Room is added just before each effect runs, so a later effect also works on the
            // ringing of the earlier ones: a reverb after an echo hears the last repeats.
            b.resize(b.size() + Samples(EffectTail(e)), 0.0);
            ApplyEffect(b, e);
        }
    }

    void ApplyEffect(Buffer& b, const Effect& e) const {
        switch (e.type) {
            case EffectType::Filter: {
                Filter filter(e.filter.type, rate_);
                bool moving = !e.filter.freq.IsConstant() || !e.filter.q.IsConstant();
                filter.Set(e.filter.freq.At(0.0), e.filter.q.At(0.0));
                for (std::size_t i = 0; i < b.size(); ++i) {
                    // Moving filters are retuned every 8 samples, not at each one, to save work;
                    // at 44100 Hz that is still about 5500 times a second.
                    if (moving && i % 8 == 0) {
                        // The time wraps at the loop length because the buffer may hold two
                        // periods. Without that the second period, the one that is kept, would
                        // read the curves past the loop's end.
                        double t = static_cast<double>(loop_ > 0 ? i % loop_ : i) / rate_;
                        filter.Set(e.filter.freq.At(t), e.filter.q.At(t));
                    }
                    b[i] = filter.Process(b[i]);
                }
                break;
            }
            case EffectType::Echo:
                ApplyEcho(b, rate_, e);
                break;
            case EffectType::Reverb:
                ApplyReverb(b, rate_, e);
                break;
            case EffectType::Drive: {
                // Dividing by this keeps an input of 1 at 1 while quieter samples are raised: with
                // amount 2, 0.5 becomes tanh(1) / tanh(2), about 0.79. The amount must not be 0,
                // since norm would be too.
                double norm = std::tanh(e.amount);
                for (double& x : b) x = std::tanh(e.amount * x) / norm;
                break;
            }
            case EffectType::Gain: {
                double g = FromDb(e.db);
                for (double& x : b) x *= g;
                break;
            }
        }
    }

    // The node with its repeats, gain and effects; sample 0 is the node's own start.
    Buffer RenderNode(const Node& node, const Context& context) {
        Buffer out;
        const Repeat& r = node.repeat;
        // The short way hands the context on with its seed unchanged, while the loop below mixes a
        // new seed even for one pass. The gain step, interval and acceleration need no test, as
        // they have no effect on the first pass.
        if (r.count == 1 && r.jitter == 0.0 && r.centsJitter == 0.0 && r.gainJitterDb == 0.0) {
            out = RenderOnce(node, context);
        } else {
            // The suffix gives the repeats a random stream of their own, apart from the one
            // RenderTone seeds with the plain `where`.
            Random random(MixSeed(context.seed, HashText(node.where + "#repeat")));
            double at = 0.0, interval = r.every;
            for (int i = 0; i < r.count; ++i) {
                Context c = context;
                c.seed = MixSeed(context.seed, static_cast<std::uint64_t>(i) + 1000);
                // The three draws of a pass are made even where their amounts are 0, so turning on
                // one kind of jitter in a repeated node leaves the values of the others alone.
                c.cents += r.centsJitter * random.Bipolar();
                double gain = FromDb(r.gainStepDb * i + r.gainJitterDb * random.Bipolar());
                double when = at + r.jitter * random.Uniform();
                MixInto(out, RenderOnce(node, c), Samples(when), gain);
                // `at` holds the time without jitter, so random delays do not add up. With every
                // 0.5 and accel 0.5 the passes start at 0, 0.5, 0.75 and 0.875 s.
                at += interval;
                interval *= r.accel;
            }
        }
        // The gain comes before the node's effects, so it changes how hard a drive effect is
        // pushed.
        if (node.gainDb != 0.0) {
            double g = FromDb(node.gainDb);
            for (double& x : out) x *= g;
        }
        ApplyEffects(out, node.effects);
        return out;
    }

    // A group passes its context to its children, changing only the seed. That lets a group serve
    // as an instrument: its tones all get the note's pitch, gate and velocity.
    Buffer RenderOnce(const Node& node, const Context& context) {
        switch (node.kind) {
            case NodeKind::Tone:
                return RenderTone(node, context);
            case NodeKind::Sequence:
                return RenderSequence(node, context);
            case NodeKind::Group:
                break;
        }
        Buffer out;
        for (std::size_t i = 0; i < node.voices.size(); ++i) {
            const Node& child = node.voices[i];
            Context c = context;
            c.seed = MixSeed(context.seed, i + 1);
            MixInto(out, RenderNode(child, c), Samples(child.start), 1.0);
        }
        return out;
    }

    Buffer RenderSequence(const Node& node, const Context& context) {
        const Sequence& s = node.sequence;
        double secondsPerBeat = 60.0 / s.bpm;
        Random human(MixSeed(context.seed, HashText(node.where + "#humanize")));
        Buffer out;
        for (std::size_t n = 0; n < s.notes.size(); ++n) {
            const Note& note = s.notes[n];
            // Both random values are drawn once per note, before the pitches are looked at. The
            // notes of a chord therefore share their timing and velocity, and a rest uses up its
            // draws too, so swapping a rest for a note does not shift the later ones.
            double at = note.beat * secondsPerBeat + s.humanTime * human.Uniform();
            double velocity = note.velocity * (1.0 - s.humanVelocity * human.Uniform()) * context.velocity;
            // A rest has no pitches and so renders nothing. A hit sounds once with a frequency of
            // 0, which a pitched tone accepts only if it has its own freq.
            std::size_t voices = note.hit ? 1 : note.pitches.size();
            for (std::size_t k = 0; k < voices; ++k) {
                Context c = context;
                c.baseFreq = note.hit ? 0.0 : FrequencyFromMidi(note.pitches[k] + s.transpose);
                // One beat at 120 bpm with a gate of 0.8 is held for 0.4 s.
                c.gate = note.beats * secondsPerBeat * s.gate;
                c.velocity = velocity;
                // Leaves 64 numbers per note, so seeds of different notes stay apart for chords of
                // up to 64 pitches: the last of note 0 is 64 and the first of note 1 is 65.
                c.seed = MixSeed(context.seed, n * 64 + k + 1);
                // The whole instrument node is rendered for each pitch, with its repeats and
                // effects, so an echo on the instrument runs separately for every note.
                MixInto(out, RenderNode(*s.instrument, c), Samples(at + s.instrument->start), 1.0);
            }
        }
        return out;
    }

    // Renders one tone sample by sample: oscillators or noise, then envelope and amplitude
    // modulation, then formants, filters and drive. The envelope shapes the input of the filters,
    // so they can ring on after it has closed.
    Buffer RenderTone(const Node& node, const Context& context) {
        const Tone& tone = node.tone;
        bool pitched = tone.wave != Waveform::Noise && tone.wave != Waveform::Crackle;
        if (pitched && !tone.freq && context.baseFreq <= 0.0)
            Fail(node.where, "a hit \"x\" has no pitch; give this tone a \"freq\"");
        // The tone's own length wins over the note's. The context's default of -1 survives when no
        // sequence lies above, and then the length is required.
        double gate = tone.length ? *tone.length : context.gate;
        if (gate < 0.0) Fail(node.where, "no \"length\" and no note to take it from");

        bool filtered = !tone.filters.empty() || !tone.formants.empty();
        double tail = filtered ? 0.1 : 0.0;  // room for resonant filters to ring out
        // Uses the same lower bound on the gate as EnvelopeAt, or a long attack would be cut off.
        // A gate of 0.5 s, a release of 0.02 s and the filter tail make 0.62 s, or 27342 samples
        // at 44100 Hz; the extra one keeps the buffer from being empty.
        std::size_t count = Samples(std::max(gate, tone.env.attack) + tone.env.release + tail) + 1;
        Buffer out(count, 0.0);

        Random random(MixSeed(context.seed, HashText(node.where)));
        // These three seeds are drawn whether or not they are needed. Changing their order, or
        // adding a draw before them, changes how existing recipes sound.
        NoiseSource noise(tone.colour, random.Next());
        SmoothRandom jitter(random.Next(), std::max(tone.jitter.rate, 0.01), rate_);
        SmoothRandom flutter(random.Next(), std::max(tone.flutter.rate, 0.01), rate_);

        std::vector<Partial> partials = tone.partials;
        // One default partial (ratio 1, gain 1, no decay) makes a plain tone go through the same
        // loop.
        if (partials.empty()) partials.push_back(Partial{});
        std::size_t unison = static_cast<std::size_t>(tone.unison);
        std::vector<double> detune(unison, 0.0);
        std::vector<std::vector<double>> phases(unison, std::vector<double>(partials.size(), tone.phase));
        std::vector<double> fmPhases(unison, 0.0);
        for (std::size_t u = 0; u < unison; ++u) {
            if (unison > 1) {
                // Spreads the voices evenly from -unisonCents to +unisonCents: three voices at 10
                // cents get -10, 0 and +10.
                detune[u] = std::pow(2.0, tone.unisonCents * (2.0 * u / (unison - 1.0) - 1.0) / 1200.0);
                if (u > 0)
                    for (double& p : phases[u]) p = random.Uniform();  // unison voices must not start in step
            } else {
                detune[u] = 1.0;
            }
        }
        // Per-sample factors that bring a partial down to 0.001 after its decay time. Multiplying
        // a running level by them avoids an exp for each partial at each sample.
        std::vector<double> partialDecay(partials.size());
        for (std::size_t p = 0; p < partials.size(); ++p)
            partialDecay[p] = partials[p].decay > 0.0 ? std::exp(-kSixtyDb / (partials[p].decay * rate_)) : 1.0;
        std::vector<double> partialLevel(partials.size(), 1.0);

        std::vector<Filter> filters;
        for (const FilterSpec& f : tone.filters) filters.emplace_back(f.type, rate_);
        std::vector<Filter> formants;
        for (const FilterSpec& f : tone.formants) formants.emplace_back(f.type, rate_);
        // `f` is the tone's current frequency: a freq of 500 with track 2 on a 440 Hz tone gives
        // 1380 Hz. For noise and crackle f stays 0, so tracking adds nothing.
        auto tune = [&](std::vector<Filter>& bank, const std::vector<FilterSpec>& specs, double t, double f) {
            for (std::size_t k = 0; k < bank.size(); ++k)
                bank[k].Set(specs[k].freq.At(t) + specs[k].track * f, specs[k].q.At(t));
        };
        auto moving = [](const std::vector<FilterSpec>& specs) {
            return std::any_of(specs.begin(), specs.end(), [](const FilterSpec& f) {
                return !f.freq.IsConstant() || !f.q.IsConstant() || f.track > 0.0;
            });
        };
        bool filtersMove = moving(tone.filters) || moving(tone.formants);
        double driveNorm = tone.drive > 0.0 ? std::tanh(tone.drive) : 1.0;

        // If nothing here moves the pitch, f is worked out once at the first sample and kept. Any
        // new source of pitch movement must be added to this test, or it would be frozen at its
        // first value.
        bool pitchMoves =
            (tone.freq && !tone.freq->IsConstant()) || tone.pitch || tone.vibrato.enabled() || tone.jitter.enabled();
        double f = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / rate_;
            double sample = 0.0;
            if (pitched) {
                if (pitchMoves || i == 0) {
                    // A tone with its own freq ignores both the note and `ratio`; glides, vibrato
                    // and detune still apply to it.
                    double base = tone.freq ? tone.freq->At(t) : context.baseFreq * tone.ratio;
                    double cents = context.cents;
                    if (tone.vibrato.enabled())
                        cents += ModulationDepth(tone.vibrato, t) * std::sin(kTwoPi * tone.vibrato.rate * t);
                    if (tone.jitter.enabled()) cents += ModulationDepth(tone.jitter, t) * jitter.Next();
                    double semitones = (tone.pitch ? tone.pitch->At(t) : 0.0) + cents / 100.0;
                    f = base * std::pow(2.0, semitones / 12.0);
                }
                double width = tone.width.At(t);
                double index = tone.fm ? tone.fmIndex.At(t) : 0.0;
                for (std::size_t u = 0; u < unison; ++u) {
                    double fu = f * detune[u];
                    double offset = 0.0;
                    if (tone.fm) {
                        // Phases are counted in cycles, so the index, in radians, is divided by
                        // 2π: an index of 2 swings the phase by about 0.32 of a cycle each way.
                        offset = index * std::sin(kTwoPi * fmPhases[u]) / kTwoPi;
                        fmPhases[u] = std::fmod(fmPhases[u] + fu * tone.fmRatio / rate_, 1.0);
                    }
                    for (std::size_t p = 0; p < partials.size(); ++p) {
                        double dt = fu * partials[p].ratio / rate_;
                        if (dt < 0.5)  // partials above the Nyquist frequency would fold back as noise
                            sample += partials[p].gain * partialLevel[p] *
                                      Oscillate(tone.wave, phases[u][p] + offset * partials[p].ratio, dt, width);
                        // The phase moves on even while the partial is muted, so it comes back in
                        // step when a glide brings it below the limit again.
                        phases[u][p] = std::fmod(phases[u][p] + dt, 1.0);
                    }
                }
                // Averages the unison voices, so adding more does not raise the peak level.
                // Partials are not averaged; their gains add up.
                sample /= static_cast<double>(unison);
                for (std::size_t p = 0; p < partials.size(); ++p) partialLevel[p] *= partialDecay[p];
            } else if (tone.wave == Waveform::Noise) {
                sample = noise.Next();
            } else {
                // Each sample starts an impulse with a chance of density / rate: at 200 per second
                // and 44100 Hz about 0.0045. Its sign is random and its size lies between 0.3 and
                // 1.
                double u = random.Uniform();
                if (u < tone.density.At(t) / rate_)
                    sample = (random.Uniform() < 0.5 ? -1.0 : 1.0) * (0.3 + 0.7 * random.Uniform());
            }

            double amp = EnvelopeAt(tone.env, gate, t) * context.velocity;
            if (tone.amp) amp *= tone.amp->At(t);
            // The tremolo only lowers the level and starts at its top: with depth 0.4 the gain
            // swings between 1 and 0.6.
            if (tone.tremolo.enabled())
                amp *= 1.0 - ModulationDepth(tone.tremolo, t) * (0.5 - 0.5 * std::cos(kTwoPi * tone.tremolo.rate * t));
            if (tone.flutter.enabled()) amp *= 1.0 - ModulationDepth(tone.flutter, t) * (0.5 + 0.5 * flutter.Next());
            double x = sample * amp;

            // The first sample always tunes the filters, moving or not. This must come after the
            // pitch step, which sets the f that tracking uses.
            if (i == 0 || (filtersMove && i % 8 == 0)) {
                tune(formants, tone.formants, t, f);
                tune(filters, tone.filters, t, f);
            }
            if (!formants.empty()) {
                double sum = 0.0;
                // Each formant filters the same input and the results are summed by gain; the
                // series filters below then work on that sum.
                for (std::size_t k = 0; k < formants.size(); ++k) sum += tone.formants[k].gain * formants[k].Process(x);
                x = sum;
            }
            for (Filter& filter : filters) x = filter.Process(x);
            if (tone.drive > 0.0) x = std::tanh(tone.drive * x) / driveNorm;
            out[i] = x;
        }
        if (filtered) {
            // Resonances still ringing at the end are faded over the last 5 ms, not cut.
            std::size_t fade = std::min(count, Samples(0.005));
            // Counts back from the end: with a fade of 4 samples the last is multiplied by 0 and
            // those before it by 0.25, 0.5 and 0.75.
            for (std::size_t i = 0; i < fade; ++i) out[count - 1 - i] *= static_cast<double>(i) / fade;
        }
        return out;
    }
};

}  // namespace

Rendered Render(const Recipe& recipe) {
    Renderer renderer(recipe);
    Buffer samples = renderer.RenderAll();
    double rate = recipe.sampleRate;

    // A loop is neither trimmed nor faded, as either would break the join between its end and its
    // start.
    if (!recipe.loop) {
        if (recipe.duration) {
            // A set duration is exact: longer sound is cut and shorter sound is padded with
            // silence.
            samples.resize(static_cast<std::size_t>(std::lround(*recipe.duration * rate)), 0.0);
        } else {
            // Let the sound end where it falls below -70 dB of its peak, with its fade-out after that.
            double peak = 0.0;
            for (double x : samples) peak = std::max(peak, std::abs(x));
            // The lower bound matters for a silent buffer: its peak is 0, no sample is below 0,
            // and nothing would be trimmed.
            double floor = std::max(peak * FromDb(-70.0), 1e-9);
            std::size_t last = samples.size();
            while (last > 0 && std::abs(samples[last - 1]) < floor) --last;
            std::size_t end =
                std::min(samples.size(), last + static_cast<std::size_t>(std::lround(recipe.fadeOut * rate)));
            samples.resize(std::max<std::size_t>(end, 1));
        }
        std::size_t n = samples.size();
        std::size_t fadeIn = std::min(n, static_cast<std::size_t>(std::lround(recipe.fadeIn * rate)));
        for (std::size_t i = 0; i < fadeIn; ++i)
            samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeIn);
        std::size_t fadeOut = std::min(n, static_cast<std::size_t>(std::lround(recipe.fadeOut * rate)));
        for (std::size_t i = 0; i < fadeOut; ++i)
            samples[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeOut);
    }

    Measurement before = Measure(samples, rate);
    // Stops before the gain is worked out, since silence has no loudness that a gain could bring
    // to the target.
    if (before.peakDb <= -150.0) throw RecipeError(recipe.source + ": the recipe renders silence");
    double loudness = recipe.level.integrated ? before.integratedLufs : before.momentaryMaxLufs;
    Rendered result;
    result.sampleRate = recipe.sampleRate;
    double target = recipe.level.loudness;
    double ceiling = FromDb(recipe.level.peak);
    double gainDb = target - loudness;
    // Sharp sounds (clicks, knocks) reach the ceiling long before the loudness target: their first instants may
    // be limited by up to `limit` dB; beyond that they give up loudness rather than be squashed further. Limiting
    // takes some loudness away, so the gain is found again with the limiter in place.
    Buffer levelled;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // How far the peak would pass the ceiling, in dB. A peak of -6 with a gain of 15 and a
        // ceiling of -1 overshoots by 10; with a limit of 6 the gain drops by 4 to 11, and the
        // limiter takes off the remaining 6.
        double overshoot = before.peakDb + gainDb - recipe.level.peak;
        if (overshoot > recipe.level.limit) {
            gainDb -= overshoot - recipe.level.limit;
            overshoot = recipe.level.limit;
            result.peakLimited = true;
        }
        double gain = FromDb(gainDb);
        // Each attempt starts again from the unlevelled samples, so limiting is never applied on
        // top of limiting.
        levelled = samples;
        for (double& x : levelled) x *= gain;
        if (overshoot > 0.0) {
            ApplyLimiter(levelled, rate, ceiling);
            for (double& x : levelled) x = std::clamp(x, -ceiling, ceiling);  // rounding at the limiter's edges
        }
        result.measured = Measure(levelled, rate);
        double reached = recipe.level.integrated ? result.measured.integratedLufs : result.measured.momentaryMaxLufs;
        // Done when the limit has capped the gain, when nothing was limited and the plain gain
        // lands on the target by itself, or when the result is within 0.05 dB. Otherwise the
        // shortfall is added and the limiter tried again.
        if (result.peakLimited || overshoot <= 0.0 || std::abs(reached - target) < 0.05) break;
        gainDb += target - reached;
    }
    result.gainDb = gainDb;
    result.samples = std::move(levelled);
    return result;
}

std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * 32767.0), -32767L, 32767L));
    return pcm;
}

}  // namespace larkspur::synth
