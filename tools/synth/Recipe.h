// The recipe of one sound: a tree of voices (tones, note sequences, groups) plus effects and a level target.
// The JSON format is described in tools/synth/README.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace larkspur::synth {

// A bad recipe. The message starts with the recipe's file name and names the field that is wrong.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Shape { Linear, Exponential };

// A value that may move over the life of a note; times are seconds from the note's start.
// One point means a constant; before the first and after the last point the end values hold.
struct Curve {
    std::vector<std::pair<double, double>> points{{0.0, 0.0}};
    Shape shape = Shape::Linear;

    static Curve Constant(double value) { return Curve{{{0.0, value}}, Shape::Linear}; }
    bool IsConstant() const { return points.size() == 1; }
    double At(double t) const;
};

// Times in seconds; decay and release are the times to fall by 60 dB, so a sound "rings for decay".
struct Envelope {
    double attack = 0.001;
    double hold = 0.0;
    double decay = 0.0;  // 0: no decay, the level stays at 1 until the gate closes
    double sustain = 1.0;
    double release = 0.02;
};

enum class FilterType { LowPass, HighPass, BandPass, LowPass2, HighPass2 };

// One-pole low/high pass, or a resonant state-variable filter (band pass, and 12 dB low/high pass).
struct FilterSpec {
    FilterType type = FilterType::LowPass;
    Curve freq = Curve::Constant(1000.0);  // cutoff or centre, Hz
    double track = 0.0;                    // adds track × the tone's frequency to freq
    Curve q = Curve::Constant(0.707);
    double gain = 1.0;  // linear, for formant banks
};

enum class Waveform { Sine, Square, Triangle, Saw, Noise, Crackle };
enum class NoiseColour { White, Pink, Brown };

struct Modulation {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // cents for pitch, 0..1 for amplitude
    double delay = 0.0;  // seconds before it fades in
    bool enabled() const { return rate > 0.0 && depth > 0.0; }
};

// A damped sine (or other waveform) at ratio × the tone's frequency: modal hits, bells, gongs.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 0.0;  // seconds to fall 60 dB; 0 rings as long as the envelope
};

struct Tone {
    Waveform wave = Waveform::Sine;
    std::optional<Curve> freq;           // absolute Hz; without it the tone plays the note it is given
    double ratio = 1.0;                  // multiplies the note's frequency
    std::optional<Curve> pitch;          // semitones added over time (glides)
    Modulation vibrato;                  // sine, in cents
    Modulation jitter;                   // smoothed random, in cents
    Modulation tremolo;                  // sine amplitude modulation, depth 0..1
    Modulation flutter;                  // smoothed random amplitude modulation, depth 0..1
    Curve width = Curve::Constant(0.5);  // square duty cycle
    NoiseColour colour = NoiseColour::White;
    Curve density = Curve::Constant(200.0);  // crackle impulses per second
    bool fm = false;
    double fmRatio = 1.0;
    Curve fmIndex = Curve::Constant(0.0);
    std::vector<Partial> partials;
    int unison = 1;
    double unisonCents = 0.0;
    std::optional<double> length;  // gate; without it the note's length
    Envelope env;
    std::optional<Curve> amp;          // extra gain curve, linear
    std::vector<FilterSpec> filters;   // in series
    std::vector<FilterSpec> formants;  // in parallel, summed
    double drive = 0.0;
    double phase = 0.0;  // start phase, 0..1
};

enum class EffectType { Filter, Echo, Reverb, Drive, Gain };

struct Effect {
    EffectType type = EffectType::Gain;
    FilterSpec filter;
    double time = 0.25;     // echo delay, s
    double feedback = 0.3;  // echo
    double mix = 0.3;       // echo and reverb wet level
    double damp = 0.3;      // echo: low pass on the repeats (0..1); reverb: high damping (0..1)
    double room = 0.5;      // reverb size 0..1
    double amount = 1.0;    // drive
    double db = 0.0;        // gain
};

struct Repeat {
    int count = 1;
    double every = 0.0;       // s between repeats
    double accel = 1.0;       // each interval is the last one times this
    double jitter = 0.0;      // random delay added to each repeat, s
    double gainStepDb = 0.0;  // gain change per repeat
    double gainJitterDb = 0.0;
    double centsJitter = 0.0;
};

// One step of a sequence: a chord (one or more MIDI pitches), a rest (none) or an unpitched hit.
struct Note {
    std::vector<double> pitches;  // MIDI numbers
    bool hit = false;
    double beat = 0.0;
    double beats = 1.0;
    double velocity = 1.0;
};

struct Node;

struct Sequence {
    double bpm = 120.0;
    std::vector<Note> notes;
    double gate = 1.0;  // fraction of each note's length that the key is held
    double transpose = 0.0;
    double humanTime = 0.0;      // random late start of each note, s
    double humanVelocity = 0.0;  // random velocity reduction, 0..1
    std::shared_ptr<const Node> instrument;
};

enum class NodeKind { Tone, Sequence, Group };

struct Node {
    std::string where;  // the node's place in the recipe, such as "voices[2].instrument"
    NodeKind kind = NodeKind::Tone;
    double start = 0.0;
    double gainDb = 0.0;
    Repeat repeat;
    std::vector<Effect> effects;
    Tone tone;
    Sequence sequence;
    std::vector<Node> voices;
};

struct Level {
    double loudness = -18.0;  // LUFS-style, K-weighted
    bool integrated = false;  // false: the loudest 400 ms window; true: the whole sound
    double peak = -1.0;       // ceiling, dBFS
    double limit = 6.0;       // most dB that the peak limiter may take off the loudest instants
};

struct Recipe {
    std::string source;  // the recipe's file name, for messages
    int sampleRate = 44100;
    std::uint64_t seed = 1;
    std::optional<double> duration;
    bool loop = false;
    double fadeIn = 0.0005;
    double fadeOut = 0.005;
    Level level;
    std::vector<Node> voices;
    std::vector<Effect> effects;
};

// Parses recipe text; `source` names the recipe in error messages. Throws RecipeError.
Recipe ParseRecipe(const std::string& text, const std::string& source);
// Reads and parses a recipe file. Throws RecipeError, also when the file cannot be read.
Recipe LoadRecipe(const std::filesystem::path& file);

// "A4" → 69, "C#5" → 73, "Db5" → 73. Nothing for a name that is not a note.
std::optional<double> MidiFromName(const std::string& name);
double FrequencyFromMidi(double midi);

}  // namespace larkspur::synth
