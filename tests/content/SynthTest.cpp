/*
 * Tests the sound synthesiser from recipe text to samples, along with its loudness meter, its
 * curves and its WAV reader and writer. Most tests render a short JSON recipe and judge the result
 * by measures that can be worked out by hand: length, zero crossings for pitch, RMS for level in a
 * stretch of time. Renders are brought to a loudness target, so comparisons between two of them
 * use ratios or the measured level. A table of broken recipes checks that errors name both the
 * file and the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"
#include "tools/synth/Wav.h"

namespace larkspur::synth {
namespace {

// The recipe comes from a string; "test.json" is only the name given to the parser for its
// messages.
Rendered RenderText(const std::string& text) {
    return Render(ParseRecipe(text, "test.json"));
}

double Seconds(const Rendered& r) {
    return static_cast<double>(r.samples.size()) / r.sampleRate;
}

// Covers from up to but not including to, and to must be larger than from or the division is by
// zero.
double Rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// One faulty recipe and what its error must say. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct BrokenRecipe {
    const char* name;
    const char* text;
    const char* field;    // the place the message must name
    const char* problem;  // and a part of what it says about it
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenRecipe. Failures then show the case's name instead of raw bytes.
void PrintTo(const BrokenRecipe& c, std::ostream* out) {
    *out << c.name;
}

class BrokenRecipeTest : public testing::TestWithParam<BrokenRecipe> {};

TEST_P(BrokenRecipeTest, IsRejectedNamingFileAndField) {
    const BrokenRecipe& c = GetParam();
    try {
        // Parsing and rendering are both inside the try, so a recipe may be refused at either
        // stage. An exception of another type escapes and fails the test.
        Render(ParseRecipe(c.text, "broken.json"));
        FAIL() << "accepted: " << c.text;
    } catch (const RecipeError& e) {
        std::string message = e.what();
        // rfind with position 0 can match only at the start, so this demands that the message
        // begins with the file name.
        EXPECT_EQ(message.rfind("broken.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

// The colon and space after a field pin the end of its path: "voice: " does not match inside
// "voices: ". Indexes count from 0, but the note in BadNoteName is counted from 1, so "H4:2" is
// note 2.
const BrokenRecipe kBrokenRecipes[] = {
    {"NotJson", R"({"voices": [)", "broken.json", "not valid JSON"},
    {"NoVoices", R"({"duration": 1})", "voices: ", "missing"},
    {"UnknownTopField", R"({"voice": []})", "voice: ", "did you mean \"voices\""},
    {"NegativeAttack", R"({"voices": [{"osc": "sine", "freq": 440, "length": 1, "env": {"attack": -1}}]})",
     "voices[0].env.attack: ", "must be between"},
    {"MisspeltEnvelopeField", R"({"voices": [{"osc": "sine", "freq": 440, "length": 1, "env": {"atack": 0.1}}]})",
     "voices[0].env.atack: ", "did you mean \"attack\""},
    {"UnknownWaveform", R"({"voices": [{"osc": "sinus", "freq": 440, "length": 1}]})",
     "voices[0].osc: ", "unknown value \"sinus\""},
    {"ToneWithoutPitch", R"({"voices": [{"osc": "saw", "length": 1}]})", "voices[0].freq: ", "missing"},
    {"ToneWithoutLength", R"({"voices": [{"osc": "noise"}]})", "voices[0].length: ", "missing"},
    {"TextWhereNumber", R"({"voices": [{"osc": "sine", "freq": 440, "length": "long"}]})",
     "voices[0].length: ", "expected a number"},
    {"BadNoteName", R"({"voices": [{"notes": "C4 H4:2", "bpm": 90, "instrument": {"osc": "sine"}}]})",
     "voices[0].notes: ", "note 2 \"H4:2\""},
    {"BadNoteLength", R"({"voices": [{"notes": "C4:0", "bpm": 90, "instrument": {"osc": "sine"}}]})",
     "voices[0].notes: ", "length must be beats"},
    {"CurveOutOfOrder", R"({"voices": [{"osc": "sine", "freq": 440, "length": 1, "pitch": [[0.5, 0], [0.1, 2]]}]})",
     "voices[0].pitch[1]: ", "time order"},
    {"WidthOnSine", R"({"voices": [{"osc": "sine", "freq": 440, "length": 1, "width": 0.2}]})",
     "voices[0].width: ", "square"},
    {"NestedFilterType",
     R"({"voices": [{"voices": [{"osc": "noise", "length": 1, "filters": [{"type": "comb", "freq": 300}]}]}]})",
     "voices[0].voices[0].filters[0].type: ", "unknown value \"comb\""},
    {"LoopWithoutLength", R"({"loop": true, "voices": [{"osc": "sine", "freq": 440, "length": 1}]})",
     "loop: ", "duration"},
    {"HitOnPitchedInstrument", R"({"voices": [{"notes": "x x", "bpm": 90, "instrument": {"osc": "sine"}}]})",
     "voices[0].instrument: ", "no pitch"},
    {"Silence", R"({"voices": [{"osc": "sine", "freq": 440, "length": 1, "amp": 0}]})", "broken.json: ", "silence"},
};

INSTANTIATE_TEST_SUITE_P(Recipes, BrokenRecipeTest, testing::ValuesIn(kBrokenRecipes),
                         [](const testing::TestParamInfo<BrokenRecipe>& info) { return info.param.name; });

TEST(SynthRender, SineHasItsDurationPitchAndLevel) {
    Rendered r = RenderText(R"({"duration": 0.5, "level": {"loudness": -20},
        "voices": [{"osc": "sine", "freq": 440, "length": 0.5, "env": {"attack": 0.01, "release": 0}}]})");
    ASSERT_EQ(r.sampleRate, 44100);
    // 0.5 s at 44100 samples a second.
    ASSERT_EQ(r.samples.size(), 22050u);
    int crossings = 0;
    // Counts changes of sign, with zero taken as positive. A start at exactly 0 that then rises is
    // therefore no crossing.
    for (std::size_t i = 1; i < r.samples.size(); ++i)
        if ((r.samples[i - 1] < 0.0) != (r.samples[i] < 0.0)) ++crossings;
    EXPECT_NEAR(crossings, 440, 3);  // two a cycle for 0.5 s
    EXPECT_GT(Rms(r.samples, 0, r.samples.size()), 0.05);
    // The loudness can be exact only if the peak ceiling did not have to hold the sound down.
    EXPECT_FALSE(r.peakLimited);
    EXPECT_NEAR(r.measured.momentaryMaxLufs, -20.0, 0.05);
}

TEST(SynthRender, WithoutDurationEndsWhenTheReleaseHasDied) {
    Rendered r = RenderText(R"({"voices": [{"osc": "triangle", "freq": 300, "length": 0.2,
        "env": {"attack": 0.005, "release": 0.1}}]})");
    // 0.2 s of note and 0.1 s of release make 0.3 s, so the bounds catch a release that is cut off
    // as well as a long silent end.
    EXPECT_GT(Seconds(r), 0.25);
    EXPECT_LT(Seconds(r), 0.32);
    EXPECT_EQ(r.samples.back(), 0.0);   // faded out, no step at the end
    EXPECT_EQ(r.samples.front(), 0.0);  // and none at the start
}

// Note and release last 5 ms, at most 1/80 of the meter's 400 ms window, which costs about 19 dB.
// Reaching -10 would need peaks far above the -1 dB ceiling, so the ceiling must win and the
// loudness falls short.
TEST(SynthRender, PeakCeilingHoldsDownShortLoudSounds) {
    Rendered r = RenderText(R"({"level": {"loudness": -10, "peak": -1},
        "voices": [{"osc": "square", "freq": 2000, "length": 0.003, "env": {"attack": 0, "release": 0.002}}]})");
    EXPECT_TRUE(r.peakLimited);
    EXPECT_NEAR(r.measured.peakDb, -1.0, 0.01);
    EXPECT_LT(r.measured.momentaryMaxLufs, -10.0);
}

// The two recipes differ by 36 dB in gain, yet must come out within 0.01 of each other, because
// the level is set after the voices are mixed.
TEST(SynthRender, LevelDoesNotDependOnHowLoudTheRecipeIs) {
    const char* quiet = R"({"voices": [{"osc": "saw", "freq": 220, "length": 1, "gain_db": -30}]})";
    const char* loud = R"({"voices": [{"osc": "saw", "freq": 220, "length": 1, "gain_db": 6}]})";
    EXPECT_NEAR(RenderText(quiet).measured.momentaryMaxLufs, RenderText(loud).measured.momentaryMaxLufs, 0.01);
}

TEST(SynthRender, NoiseIsSeededAndRepeatable) {
    std::string recipe = R"({"seed": 7, "voices": [{"osc": "noise", "colour": "pink", "length": 0.2}]})";
    Rendered a = RenderText(recipe);
    Rendered b = RenderText(recipe);
    // Sample for sample equality, with no tolerance: the same seed has to give the same noise.
    EXPECT_EQ(a.samples, b.samples);
    // Replaces the first 7 in the text, which is the seed. A 7 placed earlier in the recipe would
    // be changed instead.
    recipe.replace(recipe.find("7"), 1, "8");
    EXPECT_NE(a.samples, RenderText(recipe).samples);
}

TEST(SynthRender, SequencePlaysNotesAndRestsOnTheBeat) {
    // 120 bpm: a beat is 0.5 s. Note, rest, note.
    Rendered r = RenderText(R"({"duration": 1.5, "voices": [{"notes": "A4:1 r:1 A4:1", "bpm": 120, "gate": 0.5,
        "instrument": {"osc": "sine", "env": {"attack": 0.005, "release": 0.05}}}]})");
    std::size_t beat = 22050;
    double first = Rms(r.samples, 0, beat / 2);
    // From 0.625 s to 1 s. Even a first note held for its whole beat would have died by 0.55 s,
    // release included, so this stretch must be silent.
    double rest = Rms(r.samples, beat + beat / 4, 2 * beat);
    // The third beat starts at sample 44100. The window is as long as the first, so the two levels
    // can be compared directly.
    double second = Rms(r.samples, 2 * beat, 2 * beat + beat / 2);
    EXPECT_GT(first, 0.1);
    EXPECT_NEAR(second, first, first * 0.05);
    EXPECT_LT(rest, 1e-6);
}

// Two beats at 120 bpm fill the 1 s render. A4 is 440 Hz and crosses zero twice a cycle, 880
// times; 12 semitones up doubles that to 1760.
TEST(SynthRender, ChordsAndTransposeChangePitch) {
    auto crossings = [](const Rendered& r) {
        int n = 0;
        for (std::size_t i = 1; i < r.samples.size(); ++i)
            if ((r.samples[i - 1] < 0.0) != (r.samples[i] < 0.0)) ++n;
        return n;
    };
    Rendered a4 = RenderText(R"({"duration": 1, "voices": [{"notes": "A4:2", "bpm": 120,
        "instrument": {"osc": "sine", "env": {"attack": 0.01}}}]})");
    Rendered a5 = RenderText(R"({"duration": 1, "voices": [{"notes": "A4:2", "bpm": 120, "transpose": 12,
        "instrument": {"osc": "sine", "env": {"attack": 0.01}}}]})");
    EXPECT_NEAR(crossings(a4), 880, 4);
    EXPECT_NEAR(crossings(a5), 1760, 4);
}

TEST(SynthRender, LoopFoldsTheTailOfTheLastNoteIntoTheStart) {
    // A note that starts 0.2 s before the loop's end and rings 0.5 s: its last 0.3 s must sound at the start,
    // and the seam must be as smooth as the sine itself.
    Rendered r = RenderText(R"({"loop": true, "duration": 1.0, "voices": [{"osc": "sine", "freq": 200, "start": 0.8,
        "length": 0.5, "env": {"attack": 0.01, "release": 0.0}}], "effects": [{"type": "echo", "time": 0.3,
        "feedback": 0.4, "mix": 0.5}]})");
    // The tail is folded in, not appended: the loop keeps exactly its 1 s although the note runs
    // to 1.3 s.
    ASSERT_EQ(r.samples.size(), 44100u);
    EXPECT_GT(Rms(r.samples, 0, 4410), 0.05);
    // The largest step inside the loop is the yardstick for the jump from the last sample back to
    // the first.
    double largestStep = 0.0;
    for (std::size_t i = 1; i < r.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(r.samples[i] - r.samples[i - 1]));
    EXPECT_LE(std::abs(r.samples.front() - r.samples.back()), largestStep);
    // The echo of the note's start (0.8 s + 0.3 s) lands at 0.1 s after the seam, on top of the tail.
    Rendered dry = RenderText(R"({"loop": true, "duration": 1.0, "voices": [{"osc": "sine", "freq": 200,
        "start": 0.8, "length": 0.5, "env": {"attack": 0.01, "release": 0.0}}]})");
    // Compares the level at 0.1 to 0.2 s with that at 0.8 to 0.9 s, in both renders. Each render
    // is levelled on its own, so only such ratios show that the echo made the early part
    // relatively stronger.
    EXPECT_GT(Rms(r.samples, 4410, 8820) / Rms(r.samples, 35280, 39690),
              Rms(dry.samples, 4410, 8820) / Rms(dry.samples, 35280, 39690));
}

TEST(SynthRender, PartialsDecayAtTheirOwnRate) {
    // One partial rings 0.1 s, the other 2 s: late in the note only the long one is left.
    Rendered r = RenderText(R"({"duration": 1, "voices": [{"osc": "sine", "freq": 1000, "length": 1,
        "partials": [[1, 1, 0.1], [3, 1, 2]], "env": {"attack": 0}}]})");
    int crossings = 0;
    // Counts only the second half, from 0.5 s on, when the short partial has had five times its
    // 0.1 s to die away. If it still sounded, the count would move away from that of the third
    // harmonic.
    for (std::size_t i = 22050; i < 44100; ++i)
        if ((r.samples[i - 1] < 0.0) != (r.samples[i] < 0.0)) ++crossings;
    EXPECT_NEAR(crossings, 3000, 10);  // 3 kHz for 0.5 s
}

TEST(SynthCurve, InterpolatesBetweenPointsAndHoldsTheEnds) {
    // At 0.2 the curve is halfway from 100 to 300, so 200; at 0.4 it is halfway from 50 to 150, so
    // 100. Before the first point and after the last it holds their values.
    Curve linear{{{0.1, 100.0}, {0.3, 300.0}, {0.3, 50.0}, {0.5, 150.0}}, Shape::Linear};
    EXPECT_DOUBLE_EQ(linear.At(0.0), 100.0);
    EXPECT_DOUBLE_EQ(linear.At(0.2), 200.0);
    // Of two points at the same time the later one in the list counts from that moment on, so 50
    // and not 300.
    EXPECT_DOUBLE_EQ(linear.At(0.3), 50.0);  // two points at one time make a step
    EXPECT_DOUBLE_EQ(linear.At(0.4), 100.0);
    EXPECT_DOUBLE_EQ(linear.At(9.0), 150.0);
    Curve exponential{{{0.0, 100.0}, {1.0, 400.0}}, Shape::Exponential};
    // 100 x (400 / 100)^0.5 = 200, where a linear curve would give 250.
    EXPECT_NEAR(exponential.At(0.5), 200.0, 1e-9);  // halfway in time is halfway in octaves
}

// Dividing by the length makes renders of different lengths comparable. The render must not be
// empty.
int ZeroCrossingsPerSecond(const Rendered& r) {
    int n = 0;
    for (std::size_t i = 1; i < r.samples.size(); ++i)
        if ((r.samples[i - 1] < 0.0) != (r.samples[i] < 0.0)) ++n;
    return static_cast<int>(n / Seconds(r));
}

TEST(SynthRender, BandPassPutsNoiseWhereItIsTuned) {
    // Narrow-band noise crosses zero about twice per cycle of its centre frequency. Two filters in series, so
    // that the skirts of one (6 dB an octave) do not let enough hiss through to add crossings of their own.
    for (double centre : {400.0, 1500.0, 5000.0}) {
        std::string filter = R"({"type": "bandpass", "freq": )" + std::to_string(centre) + R"(, "q": 10})";
        // The same filter text goes in twice, which puts the two in series; the last piece closes
        // the filter list, the voice, the voice list and the recipe.
        std::string recipe = R"({"duration": 1, "voices": [{"osc": "noise", "length": 1, "filters": [)" + filter +
                             ", " + filter + "]}]}";
        // Within 10 %: noise centred on 400 Hz should cross 800 times a second, give or take 80.
        EXPECT_NEAR(ZeroCrossingsPerSecond(RenderText(recipe)), 2.0 * centre, 0.1 * 2.0 * centre) << centre;
    }
    Rendered low = RenderText(R"({"duration": 1, "voices": [{"osc": "noise", "length": 1,
        "filters": [{"type": "lowpass2", "freq": 300}]}]})");
    Rendered high = RenderText(R"({"duration": 1, "voices": [{"osc": "noise", "length": 1,
        "filters": [{"type": "highpass2", "freq": 6000}]}]})");
    // Two crossings a cycle again: under 1000 means an average below 500 Hz, over 12000 one above
    // 6 kHz.
    EXPECT_LT(ZeroCrossingsPerSecond(low), 1000);
    EXPECT_GT(ZeroCrossingsPerSecond(high), 12000);
}

// A full-scale sine has a mean square of 0.5, and 10 log10(0.5) is -3.01. Its peak is 1, which
// reads as 0 dB. The tone is steady, so the loudest window and the whole must agree.
TEST(SynthLoudness, FullScaleSineReadsAsTheMeterStandardSays) {
    // The reference of loudness meters: a full-scale 997 Hz sine in one channel reads -3.01.
    std::vector<double> sine(48000 * 2);
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2.0 * 3.141592653589793 * 997.0 * i / 48000.0);
    Measurement m = Measure(sine, 48000);
    EXPECT_NEAR(m.integratedLufs, -3.01, 0.05);
    EXPECT_NEAR(m.momentaryMaxLufs, -3.01, 0.05);
    EXPECT_NEAR(m.peakDb, 0.0, 0.01);
    // The weighting hears little of deep bass: the same level at 40 Hz reads several dB softer.
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2.0 * 3.141592653589793 * 40.0 * i / 48000.0);
    EXPECT_LT(Measure(sine, 48000).integratedLufs, -5.0);
}

TEST(Wav, RoundTripKeepsSamplesAndRate) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "larkspur_synth_roundtrip.wav";
    // Both signs, the smallest steps and both ends of the range the test uses, so a slip in sign
    // or byte order shows. The 22050 rate differs from that of the renders, so a fixed 44100 would
    // be noticed.
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32767, 1234, -4321};
    WriteWav(file, samples, 22050);
    WavData wav = ReadWav(file);
    std::filesystem::remove(file);
    EXPECT_EQ(wav.sampleRate, 22050);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.samples, samples);
}

TEST(Wav, DamagedFilesAreRejectedByName) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "larkspur_synth_damaged.wav";
    WriteWav(file, std::vector<std::int16_t>(100, 5), 44100);
    // 100 samples of two bytes take 200 bytes, which cannot fit in 60.
    std::filesystem::resize_file(file, 60);  // the data chunk now claims more than the file holds
    try {
        ReadWav(file);
        // ADD_FAILURE lets the test go on, so the second half still runs and the file is removed
        // at the end.
        ADD_FAILURE() << "a cut file was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("larkspur_synth_damaged.wav"), std::string::npos);
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadWav opens the file.
    std::ofstream(file, std::ios::trunc) << "not a sound";
    EXPECT_THROW(ReadWav(file), std::runtime_error);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace larkspur::synth
