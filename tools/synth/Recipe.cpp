/*
 * Turns the JSON text of a recipe into a checked Recipe, stopping at the first mistake with a
 * RecipeError that names the source and the path of the field. LoadRecipe reads a file and hands
 * its text to ParseRecipe, which parses the JSON and passes the root to Parser::ParseTop. From
 * there ParseVoices and ParseNode call each other down the tree of voices, while the path in
 * `where` grows with each step and the flag inInstrument tells which voices get their pitch and
 * length from a sequence. The free functions at the top evaluate a curve at a time and turn note
 * names into MIDI numbers and frequencies, which the parser uses too.
 */
#include "tools/synth/Recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace larkspur::synth {

// Value of the curve at time t, found by binary search between its points. It needs at least one
// point, with times in ascending order; ParseCurve refuses lists that break this.
double Curve::At(double t) const {
    // Outside its points the curve holds the value of the nearest end. These two returns also make
    // sure that the search below finds a point on both sides of t.
    if (points.size() == 1 || t <= points.front().first) return points.front().second;
    if (t >= points.back().first) return points.back().second;
    // First point strictly later than t, so of several points at one time the last one counts,
    // which allows a jump. With (0,1), (1,1), (1,5), (2,5) the value just before t = 1 is 1, and
    // at t = 1 it is 5.
    auto next = std::upper_bound(points.begin(), points.end(), t,
                                 [](double time, const std::pair<double, double>& p) { return time < p.first; });
    auto prev = std::prev(next);
    double span = next->first - prev->first;
    if (span <= 0.0) return next->second;
    double x = (t - prev->first) / span;
    // Equal steps of time multiply the value by equal factors: from 100 to 400 the middle is 100 *
    // 4^0.5 = 200, where the linear shape gives 250. The division and the power need values above
    // zero, which ParseCurve demands for this shape.
    if (shape == Shape::Exponential) return prev->second * std::pow(next->second / prev->second, x);
    return prev->second + (next->second - prev->second) * x;
}

// Reads a letter in either case, an optional # or b, and an octave of one digit with an optional
// minus; anything else gives nullopt. C4 is 60 and A4 is 12 * (4 + 1) + 9 = 69.
std::optional<double> MidiFromName(const std::string& name) {
    // Semitones above C, listed from A because the letter is the index. Octaves change at C, so A
    // and B stand above the C of the same octave number.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    char letter = name[0];
    // Only the first character is raised to upper case, so a small b is the note B in first place
    // and a flat in second: "bb3" is B flat 3, number 58.
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int pitchClass = kSteps[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        // The pitch class may leave 0 .. 11 here and needs no wrapping, since the sum at the end
        // carries it into the next octave: B#4 gives 60 + 12 = 72, the same as C5, and Cb4 gives
        // 59, the same as B3.
        ++pitchClass;
        ++i;
    } else if (name[i] == 'b') {
        --pitchClass;
        ++i;
    }
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // Exactly one character must be left for the digit. This refuses names without an octave, such
    // as "C#", and longer ones, such as "C10".
    if (i >= name.size() || name.size() - i > 1) return std::nullopt;  // octaves -1 .. 9
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = (negative ? -1 : 1) * (name[i] - '0');
    return 12.0 * (octave + 1) + pitchClass;
}

// Equal temperament with A4 (69) at 440 Hz: twelve semitones double the frequency, so 81 gives 880
// Hz. Fractions of a semitone work as well.
double FrequencyFromMidi(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

namespace {

using Json = nlohmann::json;

// Extends a path by a field name, so that "voices[0]" and "osc" become "voices[0].osc". At the top
// of the recipe the path is empty and no dot is put in front.
std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}
std::string Index(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// The offending value as JSON for an error message, cut to 40 characters including the dots, so
// that a whole object in the wrong place does not flood the message.
std::string Show(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Stream output drops trailing zeros, so a limit reads "0.001" in a message, where std::to_string
// would give "0.001000".
std::string ShowNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Levenshtein distance: the fewest single-character insertions, deletions and replacements that
// turn a into b. Two swapped letters count as two, so "lenght" is 2 away from "length". A single
// row of the table is enough, as each cell needs only its left, upper and upper-left neighbours.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the upper-left cell. It has to be saved before row[j] is overwritten, because the
        // next column still needs the value of the previous row.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Fields shared by tones, sequences and groups. ParseNode reads them itself after the part that
// belongs to the kind, so a new name here needs its reading there. The list has static lifetime,
// and so has the array behind it.
const std::initializer_list<const char*> kNodeKeys = {"start", "gain_db", "repeat", "effects"};

// Walks the parsed JSON and builds the Recipe. Its only member is the source name for messages;
// the methods are const apart from ParseTop, and take the path of the value they read as `where`.
class Parser {
public:
    explicit Parser(std::string source) : source_(std::move(source)) {}

    // Each refusal in this class ends here. Because it does not return, the code after a failed
    // check may rely on the check having passed, and Choice needs no return value at its end.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw RecipeError(source_ + ": " + (where.empty() ? what : where + ": " + what));
    }

    Recipe ParseTop(const Json& root) {
        Recipe recipe;
        recipe.source = source_;
        // Comes first, so that a misspelled field is reported instead of being replaced by its
        // default without a word.
        CheckKeys(root, "",
                  {"sample_rate", "seed", "duration", "loop", "fade_in", "fade_out", "level", "voices", "effects"});
        recipe.sampleRate = static_cast<int>(Integer(root, "sample_rate", "", 44100, 8000, 192000));
        recipe.seed = static_cast<std::uint64_t>(Integer(root, "seed", "", 1, 0, std::numeric_limits<int>::max()));
        if (root.contains("duration")) recipe.duration = Number(root, "duration", "", 0.0, 0.001, 600.0);
        recipe.loop = Bool(root, "loop", "", false);
        // Must follow the reading of duration. Only an explicit duration counts; the length is not
        // derived from the voices here.
        if (recipe.loop && !recipe.duration) Fail("loop", "a looping sound needs its loop length in \"duration\"");
        // The fallback is the value the fresh Recipe already holds, so the default stands in one
        // place, with the type. ParseLevel and ParseEffect do the same.
        recipe.fadeIn = Number(root, "fade_in", "", recipe.fadeIn, 0.0, 10.0);
        recipe.fadeOut = Number(root, "fade_out", "", recipe.fadeOut, 0.0, 10.0);
        if (root.contains("level")) recipe.level = ParseLevel(root.at("level"), "level");
        // The voices at the top are not inside an instrument, so each tone there has to bring its
        // own length and, if it is pitched, its own frequency.
        recipe.voices = ParseVoices(Require(root, "voices", ""), "voices", false);
        recipe.effects = ParseEffects(root, "");
        return recipe;
    }

private:
    std::string source_;

    // Refuses a value that is not an object, and any field found in neither list. The second list
    // is for names shared between callers, such as kNodeKeys.
    void CheckKeys(const Json& object, const std::string& where, std::initializer_list<const char*> allowed,
                   std::initializer_list<const char*> more = {}) const {
        if (!object.is_object()) Fail(where.empty() ? "recipe" : where, "expected an object, got " + Show(object));
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (key == "about") continue;  // free text for whoever edits the recipe
            auto known = [&](std::initializer_list<const char*> keys) {
                return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
            };
            if (known(allowed) || known(more)) continue;
            std::string best;
            // Starting at 3 with a strict comparison below means that only names at most two edits
            // away are suggested; further off, the message carries no hint. Of equally close names
            // the first in the lists wins.
            std::size_t bestDistance = 3;
            for (auto keys : {allowed, more}) {
                for (const char* k : keys) {
                    std::size_t d = EditDistance(key, k);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = k;
                    }
                }
            }
            Fail(Join(where, key),
                 "unknown field" + (best.empty() ? std::string() : " (did you mean \"" + best + "\"?)"));
        }
    }

    // Returns a reference into the JSON document and not a copy, so the result is good only as
    // long as the root in ParseRecipe lives.
    const Json& Require(const Json& object, const char* key, const std::string& where) const {
        if (!object.contains(key)) Fail(Join(where, key), "missing");
        return object.at(key);
    }

    double CheckRange(double v, const std::string& where, double min, double max) const {
        // Both limits are allowed values. The test for finite numbers is needed because NaN
        // compares false with everything and would pass the two comparisons.
        if (!std::isfinite(v) || v < min || v > max)
            Fail(where, "must be between " + ShowNumber(min) + " and " + ShowNumber(max) + ", got " + ShowNumber(v));
        return v;
    }

    double NumberValue(const Json& value, const std::string& where, double min, double max) const {
        if (!value.is_number()) Fail(where, "expected a number, got " + Show(value));
        return CheckRange(value.get<double>(), where, min, max);
    }

    double Number(const Json& object, const char* key, const std::string& where, double fallback, double min,
                  double max) const {
        // A missing field yields the fallback without a range check, so a caller may pass a
        // fallback outside min and max, as ParseTop does with a duration of 0.
        if (!object.contains(key)) return fallback;
        return NumberValue(object.at(key), Join(where, key), min, max);
    }

    long long Integer(const Json& object, const char* key, const std::string& where, long long fallback, long long min,
                      long long max) const {
        if (!object.contains(key)) return fallback;
        const Json& value = object.at(key);
        std::string path = Join(where, key);
        // Tests how the number is written and not only its value: 2 is accepted, while 2.0 is a
        // floating-point number in JSON and is refused.
        if (!value.is_number_integer()) Fail(path, "expected a whole number, got " + Show(value));
        long long v = value.get<long long>();
        if (v < min || v > max)
            Fail(path, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " +
                           std::to_string(v));
        return v;
    }

    bool Bool(const Json& object, const char* key, const std::string& where, bool fallback) const {
        if (!object.contains(key)) return fallback;
        const Json& value = object.at(key);
        if (!value.is_boolean()) Fail(Join(where, key), "expected true or false, got " + Show(value));
        return value.get<bool>();
    }

    std::string String(const Json& value, const std::string& where) const {
        if (!value.is_string()) Fail(where, "expected a string, got " + Show(value));
        return value.get<std::string>();
    }

    // Maps a string to the value paired with it, by exact match including case. The names passed
    // on the way are collected, so by the time the search fails the list for the message is
    // complete.
    template <typename T>
    T Choice(const Json& value, const std::string& where,
             std::initializer_list<std::pair<const char*, T>> choices) const {
        std::string name = String(value, where);
        std::string names;
        for (const auto& [text, v] : choices) {
            if (name == text) return v;
            names += (names.empty() ? "\"" : ", \"") + std::string(text) + "\"";
        }
        Fail(where, "unknown value \"" + name + "\" (expected one of " + names + ")");
    }

    // A number, a note name (for frequencies), a list of [time, value] points, or {"points": ..., "shape": ...}.
    Curve ParseCurve(const Json& value, const std::string& where, double min, double max, bool noteNames) const {
        // The limits apply in all forms, each in the unit of the field. A note name is turned into
        // Hz before its check, so "A4" is tested as 440. Inside a list of points only plain
        // numbers are accepted, even where noteNames is true.
        if (value.is_number()) return Curve::Constant(NumberValue(value, where, min, max));
        if (value.is_string() && noteNames) {
            auto midi = MidiFromName(value.get<std::string>());
            if (!midi) Fail(where, "expected a frequency or a note name such as \"A4\", got " + Show(value));
            return Curve::Constant(CheckRange(FrequencyFromMidi(*midi), where, min, max));
        }
        Curve curve;
        const Json* points = &value;
        std::string pointsWhere = where;
        if (value.is_object()) {
            CheckKeys(value, where, {"points", "shape"});
            // From here on `points` refers to the inner list and pointsWhere to its path, so the
            // loop below serves the bare list and the object form alike.
            points = &Require(value, "points", where);
            pointsWhere = Join(where, "points");
            // The shape has to be known before the points are read, because the loop refuses zero
            // and negative values for an exponential curve.
            if (value.contains("shape"))
                curve.shape = Choice<Shape>(value.at("shape"), Join(where, "shape"),
                                            {{"linear", Shape::Linear}, {"exp", Shape::Exponential}});
        } else if (!value.is_array()) {
            Fail(where, "expected a number or a list of [time, value] points, got " + Show(value));
        }
        if (!points->is_array() || points->empty())
            Fail(pointsWhere, "expected a non-empty list of [time, value] points");
        // Drops whatever points a fresh Curve starts with, so that only those of the recipe
        // remain.
        curve.points.clear();
        for (std::size_t i = 0; i < points->size(); ++i) {
            const Json& p = (*points)[i];
            std::string at = Index(pointsWhere, i);
            if (!p.is_array() || p.size() != 2) Fail(at, "expected a [time, value] pair, got " + Show(p));
            double t = NumberValue(p[0], at + "[0]", 0.0, 600.0);
            double v = NumberValue(p[1], at + "[1]", min, max);
            // Equal times pass, since two points at one time make a jump; only going back is
            // refused. Curve::At relies on this order for its binary search.
            if (!curve.points.empty() && t < curve.points.back().first) Fail(at, "points must be in time order");
            if (curve.shape == Shape::Exponential && v <= 0.0) Fail(at, "an \"exp\" curve needs values above zero");
            curve.points.emplace_back(t, v);
        }
        return curve;
    }

    Level ParseLevel(const Json& value, const std::string& where) const {
        CheckKeys(value, where, {"loudness", "measure", "peak", "limit"});
        Level level;
        level.loudness = Number(value, "loudness", where, level.loudness, -60.0, 0.0);
        level.peak = Number(value, "peak", where, level.peak, -40.0, 0.0);
        level.limit = Number(value, "limit", where, level.limit, 0.0, 20.0);
        if (value.contains("measure"))
            level.integrated =
                Choice<bool>(value.at("measure"), Join(where, "measure"), {{"momentary", false}, {"integrated", true}});
        return level;
    }

    // These names also stand in kFilters in ParseEffect, which decides whether an effect is a
    // filter at all. A new type has to be added in both places.
    FilterType FilterTypeOf(const Json& value, const std::string& where) const {
        return Choice<FilterType>(value, where,
                                  {{"lowpass", FilterType::LowPass},
                                   {"highpass", FilterType::HighPass},
                                   {"bandpass", FilterType::BandPass},
                                   {"lowpass2", FilterType::LowPass2},
                                   {"highpass2", FilterType::HighPass2}});
    }

    // Serves two kinds of entry. With `typed` the entry names its type and takes no gain; without
    // it, as for formants, the type is a band-pass and gain_db is allowed.
    FilterSpec ParseFilter(const Json& value, const std::string& where, bool typed) const {
        if (typed)
            CheckKeys(value, where, {"type", "freq", "track", "q"});
        else
            CheckKeys(value, where, {"freq", "track", "q", "gain_db"});
        FilterSpec filter;
        filter.type = typed ? FilterTypeOf(Require(value, "type", where), Join(where, "type")) : FilterType::BandPass;
        // Read before freq, because a filter with track above zero may leave freq out. Its curve
        // is then a constant 0, a value that the recipe itself cannot give, as freq starts at 1.
        filter.track = Number(value, "track", where, 0.0, 0.0, 100.0);
        if (value.contains("freq"))
            filter.freq = ParseCurve(value.at("freq"), Join(where, "freq"), 1.0, 100000.0, true);
        else if (filter.track > 0.0)
            filter.freq = Curve::Constant(0.0);
        else
            Fail(Join(where, "freq"), "missing");
        // A Q of 0.707 gives a two-pole low-pass or high-pass the flattest response without a peak
        // at the corner. A band-pass gets a somewhat narrower 2.
        double defaultQ = filter.type == FilterType::BandPass ? 2.0 : 0.707;
        filter.q = value.contains("q") ? ParseCurve(value.at("q"), Join(where, "q"), 0.1, 200.0, false)
                                       : Curve::Constant(defaultQ);
        // The one-pole types have nothing that q could change, so a given q is reported here
        // instead of being ignored.
        if (value.contains("q") && (filter.type == FilterType::LowPass || filter.type == FilterType::HighPass))
            Fail(Join(where, "q"), "a one-pole filter has no resonance (use lowpass2 or highpass2)");
        // Decibels to a linear factor: -20 dB gives 0.1 and 0 dB gives 1. For typed filters
        // CheckKeys has already refused gain_db, so their gain is 1.
        filter.gain = std::pow(10.0, Number(value, "gain_db", where, 0.0, -60.0, 40.0) / 20.0);
        return filter;
    }

    std::vector<FilterSpec> ParseFilters(const Json& value, const std::string& where, bool typed) const {
        if (!value.is_array()) Fail(where, "expected a list, got " + Show(value));
        std::vector<FilterSpec> filters;
        for (std::size_t i = 0; i < value.size(); ++i) filters.push_back(ParseFilter(value[i], Index(where, i), typed));
        return filters;
    }

    Effect ParseEffect(const Json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "expected an object, got " + Show(value));
        // The type comes before the field check, because the allowed fields depend on it: "room"
        // belongs to a reverb and is an error in an echo.
        std::string type = String(Require(value, "type", where), Join(where, "type"));
        Effect effect;
        if (type == "echo") {
            CheckKeys(value, where, {"type", "time", "feedback", "mix", "damp"});
            effect.type = EffectType::Echo;
            effect.time = Number(value, "time", where, effect.time, 0.001, 5.0);
            effect.feedback = Number(value, "feedback", where, effect.feedback, 0.0, 0.95);
            effect.mix = Number(value, "mix", where, effect.mix, 0.0, 1.0);
            effect.damp = Number(value, "damp", where, effect.damp, 0.0, 1.0);
        } else if (type == "reverb") {
            CheckKeys(value, where, {"type", "room", "damp", "mix"});
            effect.type = EffectType::Reverb;
            effect.room = Number(value, "room", where, effect.room, 0.0, 1.0);
            effect.damp = Number(value, "damp", where, effect.damp, 0.0, 1.0);
            effect.mix = Number(value, "mix", where, effect.mix, 0.0, 1.0);
        } else if (type == "drive") {
            CheckKeys(value, where, {"type", "amount"});
            effect.type = EffectType::Drive;
            effect.amount = Number(value, "amount", where, effect.amount, 0.01, 50.0);
        } else if (type == "gain") {
            CheckKeys(value, where, {"type", "db"});
            effect.type = EffectType::Gain;
            effect.db = Number(value, "db", where, 0.0, -60.0, 40.0);
        } else {
            static constexpr const char* kFilters[] = {"lowpass", "highpass", "bandpass", "lowpass2", "highpass2"};
            // Checked here although FilterTypeOf would refuse the name as well, so that the
            // message lists all effects and not just the filters.
            if (std::none_of(std::begin(kFilters), std::end(kFilters), [&](const char* f) { return type == f; }))
                Fail(Join(where, "type"), "unknown effect \"" + type +
                                              "\" (expected echo, reverb, drive, gain, lowpass, highpass, bandpass, "
                                              "lowpass2 or highpass2)");
            effect.type = EffectType::Filter;
            // A filter effect keeps its fields beside "type" in the same object, so the whole
            // value goes to ParseFilter, which checks the names.
            effect.filter = ParseFilter(value, where, true);
            if (effect.filter.track > 0.0) Fail(Join(where, "track"), "an effect plays no note to track");
        }
        return effect;
    }

    // Takes the object that may contain "effects", not the list itself. A missing or empty list
    // gives no effects, and the order of the recipe is kept.
    std::vector<Effect> ParseEffects(const Json& object, const std::string& where) const {
        std::vector<Effect> effects;
        if (!object.contains("effects")) return effects;
        const Json& list = object.at("effects");
        std::string at = Join(where, "effects");
        if (!list.is_array()) Fail(at, "expected a list, got " + Show(list));
        for (std::size_t i = 0; i < list.size(); ++i) effects.push_back(ParseEffect(list[i], Index(at, i)));
        return effects;
    }

    // Without the field the result is a default Modulation. Once the field is there, rate and
    // depth are both required and only delay may be left out. The largest depth comes from the
    // caller: 2400 for vibrato and jitter, 1 for tremolo and flutter.
    Modulation ParseModulation(const Json& object, const char* key, const std::string& where, double maxDepth) const {
        Modulation m;
        if (!object.contains(key)) return m;
        std::string at = Join(where, key);
        const Json& value = object.at(key);
        CheckKeys(value, at, {"rate", "depth", "delay"});
        m.rate = NumberValue(Require(value, "rate", at), Join(at, "rate"), 0.01, 1000.0);
        m.depth = NumberValue(Require(value, "depth", at), Join(at, "depth"), 0.0, maxDepth);
        m.delay = Number(value, "delay", at, 0.0, 0.0, 60.0);
        return m;
    }

    Envelope ParseEnvelope(const Json& value, const std::string& where) const {
        CheckKeys(value, where, {"attack", "hold", "decay", "sustain", "release"});
        Envelope env;
        env.attack = Number(value, "attack", where, env.attack, 0.0, 60.0);
        env.hold = Number(value, "hold", where, env.hold, 0.0, 60.0);
        env.decay = Number(value, "decay", where, env.decay, 0.0, 60.0);
        // The default depends on the decay, which must therefore be read first. With a decay of
        // 0.3 and no sustain the level falls to 0; with a decay of 0 it stays at 1 for as long as
        // the note is held.
        env.sustain = Number(value, "sustain", where, env.decay > 0.0 ? 0.0 : 1.0, 0.0, 1.0);
        env.release = Number(value, "release", where, env.release, 0.0, 60.0);
        return env;
    }

    // Fills the tone in place. The caller has made sure that "osc" is present, so it is read
    // without Require.
    void ParseTone(const Json& value, const std::string& where, bool inInstrument, Tone& tone) const {
        CheckKeys(value, where, {"osc",     "freq",  "ratio",  "pitch",   "vibrato",  "jitter",   "tremolo",
                                 "flutter", "width", "colour", "density", "fm",       "partials", "unison",
                                 "length",  "env",   "amp",    "filters", "formants", "drive",    "phase"},
                  kNodeKeys);
        std::string oscWhere = Join(where, "osc");
        tone.wave = Choice<Waveform>(value.at("osc"), oscWhere,
                                     {{"sine", Waveform::Sine},
                                      {"square", Waveform::Square},
                                      {"triangle", Waveform::Triangle},
                                      {"saw", Waveform::Saw},
                                      {"noise", Waveform::Noise},
                                      {"crackle", Waveform::Crackle}});
        bool pitched = tone.wave != Waveform::Noise && tone.wave != Waveform::Crackle;
        // A known field that does nothing for the chosen osc is an error, so that an edit without
        // effect gets noticed. Since these checks come first, the code below can read each field
        // without looking at the wave again.
        auto onlyFor = [&](const char* key, bool allowed, const char* what) {
            if (value.contains(key) && !allowed)
                Fail(Join(where, key), std::string("only means something for ") + what);
        };
        onlyFor("freq", pitched, "a pitched osc (noise is shaped with filters)");
        onlyFor("ratio", pitched, "a pitched osc");
        onlyFor("pitch", pitched, "a pitched osc");
        onlyFor("vibrato", pitched, "a pitched osc");
        onlyFor("jitter", pitched, "a pitched osc");
        onlyFor("fm", pitched, "a pitched osc");
        onlyFor("partials", pitched, "a pitched osc");
        onlyFor("unison", pitched, "a pitched osc");
        onlyFor("phase", pitched, "a pitched osc");
        onlyFor("width", tone.wave == Waveform::Square, "osc \"square\"");
        onlyFor("colour", tone.wave == Waveform::Noise, "osc \"noise\"");
        onlyFor("density", tone.wave == Waveform::Crackle, "osc \"crackle\"");

        if (value.contains("freq")) tone.freq = ParseCurve(value.at("freq"), Join(where, "freq"), 1.0, 20000.0, true);
        // In an instrument the notes supply the pitch, so freq may be missing there and tone.freq
        // stays empty.
        if (pitched && !tone.freq && !inInstrument)
            Fail(Join(where, "freq"), "missing (only a sequence's instrument takes its pitch from the notes)");
        tone.ratio = Number(value, "ratio", where, 1.0, 0.001, 1000.0);
        if (value.contains("pitch"))
            tone.pitch = ParseCurve(value.at("pitch"), Join(where, "pitch"), -96.0, 96.0, false);
        tone.vibrato = ParseModulation(value, "vibrato", where, 2400.0);
        tone.jitter = ParseModulation(value, "jitter", where, 2400.0);
        tone.tremolo = ParseModulation(value, "tremolo", where, 1.0);
        tone.flutter = ParseModulation(value, "flutter", where, 1.0);
        if (value.contains("width"))
            tone.width = ParseCurve(value.at("width"), Join(where, "width"), 0.01, 0.99, false);
        if (value.contains("colour"))
            tone.colour = Choice<NoiseColour>(
                value.at("colour"), Join(where, "colour"),
                {{"white", NoiseColour::White}, {"pink", NoiseColour::Pink}, {"brown", NoiseColour::Brown}});
        if (value.contains("density"))
            tone.density = ParseCurve(value.at("density"), Join(where, "density"), 0.0, 20000.0, false);
        // tone.fm is set by the presence of the object. The index is required then, while the
        // ratio falls back to 1.
        if (value.contains("fm")) {
            std::string at = Join(where, "fm");
            const Json& fm = value.at("fm");
            CheckKeys(fm, at, {"ratio", "index"});
            tone.fm = true;
            tone.fmRatio = Number(fm, "ratio", at, 1.0, 0.001, 100.0);
            tone.fmIndex = ParseCurve(Require(fm, "index", at), Join(at, "index"), 0.0, 100.0, false);
        }
        if (value.contains("partials")) {
            std::string at = Join(where, "partials");
            const Json& list = value.at("partials");
            if (!list.is_array() || list.empty()) Fail(at, "expected a non-empty list of [ratio, gain, decay]");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Json& p = list[i];
                std::string pAt = Index(at, i);
                // The decay is optional: [2, 0.5] leaves it at the default of Partial, and [2,
                // 0.5, 1.2] sets it to 1.2.
                if (!p.is_array() || p.size() < 2 || p.size() > 3)
                    Fail(pAt, "expected [ratio, gain] or [ratio, gain, decay], got " + Show(p));
                Partial partial;
                partial.ratio = NumberValue(p[0], pAt + "[0]", 0.001, 1000.0);
                partial.gain = NumberValue(p[1], pAt + "[1]", -10.0, 10.0);
                if (p.size() == 3) partial.decay = NumberValue(p[2], pAt + "[2]", 0.0, 60.0);
                tone.partials.push_back(partial);
            }
        }
        if (value.contains("unison")) {
            std::string at = Join(where, "unison");
            const Json& u = value.at("unison");
            CheckKeys(u, at, {"count", "cents"});
            // The defaults here apply to an object that leaves fields out, so "unison": {} means a
            // count of 2 and 8 cents. Without the field, the tone keeps the values it was created
            // with.
            tone.unison = static_cast<int>(Integer(u, "count", at, 2, 1, 16));
            tone.unisonCents = Number(u, "cents", at, 8.0, 0.0, 200.0);
        }
        // The test for the field keeps tone.length empty when nothing is given, which differs from
        // a given length of 0. The check below needs that difference.
        if (value.contains("length")) tone.length = Number(value, "length", where, 0.0, 0.0, 600.0);
        // Applies to noise and crackle too, not only to pitched waves. Only inside an instrument
        // may the length be left out.
        if (!tone.length && !inInstrument) Fail(Join(where, "length"), "missing (how long the key is held, s)");
        if (value.contains("env")) tone.env = ParseEnvelope(value.at("env"), Join(where, "env"));
        if (value.contains("amp")) tone.amp = ParseCurve(value.at("amp"), Join(where, "amp"), 0.0, 100.0, false);
        if (value.contains("filters")) tone.filters = ParseFilters(value.at("filters"), Join(where, "filters"), true);
        if (value.contains("formants"))
            tone.formants = ParseFilters(value.at("formants"), Join(where, "formants"), false);
        tone.drive = Number(value, "drive", where, 0.0, 0.0, 50.0);
        tone.phase = Number(value, "phase", where, 0.0, 0.0, 1.0);
    }

    // One step: "C5", "C5:2", "C4+E4+G4:1/2@0.6", "r:1" (rest) or "x:1" (a hit for unpitched instruments).
    void ParseNotes(const Json& value, const std::string& where, Sequence& sequence) const {
        // Both forms end up as one text split at white space, so an entry of the list may hold a
        // single note or a whole bar. The space put before each entry keeps neighbours from
        // running together.
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) text += " " + String(value[i], Index(where, i));
        } else {
            Fail(where, "expected a string of notes or a list of them, got " + Show(value));
        }
        std::istringstream tokens(text);
        std::string token;
        double beat = 0.0;
        // Kept across notes: a note without a length takes that of the step before it, rests
        // included. "C4:2 D4 r:1 E4" puts C4 at beat 0, D4 at 2 (2 beats long), the rest at 4 and
        // E4 at 5 (1 beat long). Velocity is not carried over, as each step starts with a fresh
        // Note.
        double beats = 1.0;
        int number = 0;
        while (tokens >> token) {
            if (token == "|") continue;  // bar lines, for the reader
            // Counts rests and hits but no bar lines, so the number in a message is the position
            // among the steps.
            ++number;
            auto bad = [&](const std::string& why) {
                Fail(where, "note " + std::to_string(number) + " \"" + token + "\": " + why);
            };
            std::string body = token;
            Note note;
            if (auto at = body.find('@'); at != std::string::npos) {
                std::string v = body.substr(at + 1);
                body.resize(at);
                char* end = nullptr;
                note.velocity = std::strtod(v.c_str(), &end);
                // An empty text needs its own test, since strtod then stops at the terminator as
                // if all had been read. The range is written as a negated condition so that NaN,
                // which strtod accepts, fails as well.
                if (v.empty() || *end != '\0' || !(note.velocity >= 0.0 && note.velocity <= 1.0))
                    bad("velocity must be a number from 0 to 1");
            }
            if (auto colon = body.find(':'); colon != std::string::npos) {
                std::string length = body.substr(colon + 1);
                body.resize(colon);
                char* end = nullptr;
                double value = std::strtod(length.c_str(), &end);
                // A fraction such as "1/3": strtod stops at the slash with 1, the rest is read as
                // 3, and the length becomes 0.333 beats. In "/2" nothing stands before the slash,
                // so the value is 0 and the test for a positive length below refuses it.
                if (*end == '/') {
                    char* denominatorEnd = nullptr;
                    double denominator = std::strtod(end + 1, &denominatorEnd);
                    if (denominatorEnd == end + 1 || *denominatorEnd != '\0' || denominator <= 0.0)
                        bad("length must be beats such as 2, 0.5 or 1/3");
                    value /= denominator;
                    // Moves the end past the denominator, so that the check for leftover
                    // characters below works for fractions and plain numbers alike.
                    end = denominatorEnd;
                }
                if (length.empty() || *end != '\0' || !(value > 0.0 && value <= 1000.0))
                    bad("length must be beats such as 2, 0.5 or 1/3");
                beats = value;
            }
            if (body == "r" || body == "-") {
                // a rest
            } else if (body == "x") {
                note.hit = true;
            } else {
                std::size_t from = 0;
                // The <= lets the loop run once more when the text ends in a plus or is empty. The
                // name is then empty and is refused, so "C4+" and ":2" are errors.
                while (from <= body.size()) {
                    std::size_t plus = body.find('+', from);
                    std::string name = body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                    auto midi = MidiFromName(name);
                    if (!midi)
                        bad("\"" + name +
                            "\" is not a note name such as \"A4\" or \"C#5\", a rest \"r\" or a hit \"x\"");
                    note.pitches.push_back(*midi);
                    if (plus == std::string::npos) break;
                    from = plus + 1;
                }
            }
            note.beat = beat;
            note.beats = beats;
            // Also moves on after a rest. That is all a rest does, because the line below stores
            // only steps with a pitch or a hit.
            beat += beats;
            if (note.hit || !note.pitches.empty()) sequence.notes.push_back(note);
        }
        // Tests the steps read and not the notes stored, so a sequence made of rests alone is
        // accepted, while an empty text or one with only bar lines is not.
        if (number == 0) Fail(where, "no notes");
    }

    void ParseSequence(const Json& value, const std::string& where, Node& node) const {
        CheckKeys(value, where, {"bpm", "notes", "gate", "transpose", "humanize", "instrument"}, kNodeKeys);
        Sequence& sequence = node.sequence;
        sequence.bpm = NumberValue(Require(value, "bpm", where), Join(where, "bpm"), 1.0, 1000.0);
        ParseNotes(value.at("notes"), Join(where, "notes"), sequence);
        sequence.gate = Number(value, "gate", where, 1.0, 0.01, 4.0);
        sequence.transpose = Number(value, "transpose", where, 0.0, -48.0, 48.0);
        if (value.contains("humanize")) {
            std::string at = Join(where, "humanize");
            const Json& h = value.at("humanize");
            CheckKeys(h, at, {"time", "velocity"});
            sequence.humanTime = Number(h, "time", at, 0.0, 0.0, 0.2);
            sequence.humanVelocity = Number(h, "velocity", at, 0.0, 0.0, 1.0);
        }
        std::string at = Join(where, "instrument");
        // Passing true lets the tones of the instrument go without freq and length, and makes
        // ParseNode refuse a sequence at any depth inside it. The shared pointer lets a Node hold
        // a further Node, and copies of the sequence share one instrument.
        auto instrument = std::make_shared<Node>(ParseNode(Require(value, "instrument", where), at, true));
        if (instrument->kind == NodeKind::Sequence) Fail(at, "an instrument is a tone or a group, not a sequence");
        sequence.instrument = std::move(instrument);
    }

    // Each field may be left out, and an empty object gives a count of 1. The upper limit of 10000
    // bounds how many times one voice can be asked to play.
    Repeat ParseRepeat(const Json& value, const std::string& where) const {
        CheckKeys(value, where,
                  {"count", "every", "accel", "jitter", "gain_step_db", "gain_jitter_db", "cents_jitter"});
        Repeat r;
        r.count = static_cast<int>(Integer(value, "count", where, 1, 1, 10000));
        r.every = Number(value, "every", where, 0.0, 0.0, 60.0);
        r.accel = Number(value, "accel", where, 1.0, 0.1, 10.0);
        r.jitter = Number(value, "jitter", where, 0.0, 0.0, 10.0);
        r.gainStepDb = Number(value, "gain_step_db", where, 0.0, -60.0, 60.0);
        r.gainJitterDb = Number(value, "gain_jitter_db", where, 0.0, 0.0, 60.0);
        r.centsJitter = Number(value, "cents_jitter", where, 0.0, 0.0, 2400.0);
        return r;
    }

    // Parses one voice of any kind. The shared fields are read at the end, the same way for all
    // kinds; the parser for the kind has by then checked all field names, so nothing here needs
    // to.
    Node ParseNode(const Json& value, const std::string& where, bool inInstrument) const {
        if (!value.is_object()) Fail(where, "expected an object, got " + Show(value));
        Node node;
        node.where = where;
        // The kind follows from which of three fields is present, and exactly one must be. This
        // comes before the check of field names, so a misspelled "osc" is reported as a missing
        // kind and not with a suggestion.
        int kinds = int(value.contains("osc")) + int(value.contains("notes")) + int(value.contains("voices"));
        if (kinds != 1)
            Fail(where, kinds == 0 ? "a voice needs \"osc\" (a tone), \"notes\" (a sequence) or \"voices\" (a group)"
                                   : "a voice has only one of \"osc\", \"notes\" and \"voices\"");
        if (value.contains("osc")) {
            node.kind = NodeKind::Tone;
            ParseTone(value, where, inInstrument, node.tone);
        } else if (value.contains("notes")) {
            node.kind = NodeKind::Sequence;
            if (inInstrument) Fail(Join(where, "notes"), "an instrument is a tone or a group, not a sequence");
            ParseSequence(value, where, node);
        } else {
            node.kind = NodeKind::Group;
            CheckKeys(value, where, {"voices"}, kNodeKeys);
            // The flag is passed on, so a group inside an instrument is bound by the same rules as
            // the instrument itself.
            node.voices = ParseVoices(value.at("voices"), Join(where, "voices"), inInstrument);
        }
        node.start = Number(value, "start", where, 0.0, 0.0, 600.0);
        node.gainDb = Number(value, "gain_db", where, 0.0, -120.0, 60.0);
        if (value.contains("repeat")) node.repeat = ParseRepeat(value.at("repeat"), Join(where, "repeat"));
        node.effects = ParseEffects(value, where);
        return node;
    }

    // Unlike a list of effects, a list of voices may not be empty, at the top or in a group.
    std::vector<Node> ParseVoices(const Json& value, const std::string& where, bool inInstrument) const {
        if (!value.is_array() || value.empty()) Fail(where, "expected a non-empty list of voices");
        std::vector<Node> voices;
        for (std::size_t i = 0; i < value.size(); ++i)
            voices.push_back(ParseNode(value[i], Index(where, i), inInstrument));
        return voices;
    }
};

}  // namespace

Recipe ParseRecipe(const std::string& text, const std::string& source) {
    Parser parser(source);
    Json root;
    // Only the syntax of the JSON is checked here. Its error becomes a RecipeError with the source
    // in front, so callers deal with one type for bad syntax and bad content.
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        parser.Fail("", std::string("not valid JSON: ") + e.what());
    }
    return parser.ParseTop(root);
}

// The path with forward slashes serves as the source name, so messages look the same on each
// platform. The file is read in binary mode, which leaves its bytes as they are, and an empty file
// ends in the error for invalid JSON.
Recipe LoadRecipe(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(file.generic_string() + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecipe(text.str(), file.generic_string());
}

}  // namespace larkspur::synth
