/*
 * Turns a plain-text route into a list of steps, each carrying the checks written under it.
 * ReadRoute cuts comments, splits a line into words and wraps them in a LineReader; the first word
 * is looked up in Steps() or, on an indented line, in Checks(), and the function found there pulls
 * the remaining words into the step or its `after`. A check goes to the latest step, so the order
 * of lines matters. An unknown, missing or surplus word throws with the path and line.
 */
#include "tests/support/Route.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace larkspur::testing {
namespace {

// A cursor over the words of one line that moves forward only. The word list must not be empty:
// reading starts at index 1 and the messages quote the first word.
class LineReader {
public:
    LineReader(std::string path, int line, std::vector<std::string> words)
        : path_(std::move(path)), line_(line), words_(std::move(words)) {}

    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error(path_ + ":" + std::to_string(line_) + ": " + why);
    }
    bool Done() const { return next_ == words_.size(); }
    size_t Left() const { return words_.size() - next_; }
    std::string Word(const char* what) {
        if (Done()) Fail(std::string("missing ") + what + " after '" + words_.front() + "'");
        return words_[next_++];
    }
    void End() const {
        if (!Done()) Fail("unexpected '" + words_[next_] + "'");
    }
    // std::stoi stops quietly at the first foreign character, so the count it used is compared
    // with the whole word: "12x" uses 2 of 3 and is refused. A word that starts no number, or
    // overflows int, throws inside and ends in the same message.
    int32_t Number(const char* what) {
        const std::string w = Word(what);
        size_t used = 0;
        int32_t n = 0;
        try {
            n = std::stoi(w, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != w.size() || w.empty()) Fail("'" + w + "' is not a number (" + what + ")");
        return n;
    }
    template <typename E>
    E Enum(const char* what) {
        const std::string w = Word(what);
        const auto e = EnumFromName<E>(w);
        if (!e) Fail("'" + w + "' is not a " + what);
        return *e;
    }
    // Takes everything left, so it has to be the last read of a line. With nothing left it returns
    // an empty list: a bare `items` demands that there are none.
    template <typename E>
    std::vector<E> Enums(const char* what) {
        std::vector<E> out;
        while (!Done()) out.push_back(Enum<E>(what));
        return out;
    }
    std::vector<int32_t> Numbers(const char* what) {
        std::vector<int32_t> out;
        while (!Done()) out.push_back(Number(what));
        return out;
    }
    std::vector<std::string> Rest() {
        std::vector<std::string> out(words_.begin() + static_cast<std::ptrdiff_t>(next_), words_.end());
        next_ = words_.size();
        return out;
    }
    // Splits at the first '#': "Zoom03#1" gives the scene Zoom03 and index 1. Without one, `hash`
    // is npos, substr takes the whole word and the index stays 0.
    RouteTarget Target() {
        const std::string w = Word("target");
        const auto hash = w.find('#');
        RouteTarget t;
        const auto state = EnumFromName<State>(std::string_view(w).substr(0, hash));
        if (!state) Fail("'" + w + "' is not a scene");
        t.state = *state;
        if (hash != std::string::npos) {
            try {
                t.index = std::stoi(w.substr(hash + 1));
            } catch (const std::exception&) {
                Fail("'" + w + "' has no index after #");
            }
        }
        return t;
    }
    Flag FlagNamed() {
        const std::string w = Word("flag");
        for (const auto& f : kFlags)
            if (f.name == w) return f.flag;
        Fail("'" + w + "' is not a flag");
    }

private:
    std::string path_;
    int line_;
    std::vector<std::string> words_;
    size_t next_ = 1;  // the first word is the keyword
};

using StepReader = std::function<void(LineReader&, RouteStep&)>;
using CheckReader = std::function<void(LineReader&, RouteChecks&)>;

// The board is read before the answer because it decides what the remaining words are: "dial 3 1
// 4" fills `answer` with 3, 1 and 4, while a weights board reads items into `weights` and leaves
// `answer` empty.
void ReadAnswer(LineReader& r, RouteStep& s) {
    s.puzzle = r.Enum<State>("puzzle");
    const std::string board = r.Word("board");
    if (board == "switches") s.board = RouteStep::Board::Switches;
    else if (board == "presses") s.board = RouteStep::Board::Presses;
    else if (board == "dial") s.board = RouteStep::Board::Dial;
    else if (board == "weights") s.board = RouteStep::Board::Weights;
    else r.Fail("'" + board + "' is not a board (switches, presses, dial, weights)");
    if (s.board == RouteStep::Board::Weights) s.weights = r.Enums<Item>("item");
    else s.answer = r.Numbers("answer");
}

// Step words with their kind and the function that reads their arguments. A function fills just
// the fields its kind uses; the others keep their defaults. One that reads nothing leaves surplus
// words for End() to refuse.
const std::map<std::string, std::pair<RouteStep::Kind, StepReader>, std::less<>>& Steps() {
    using K = RouteStep::Kind;
    static const std::map<std::string, std::pair<K, StepReader>, std::less<>> steps{
        {"new-game", {K::NewGame, [](LineReader&, RouteStep&) {}}},
        {"tap", {K::Tap, [](LineReader& r, RouteStep& s) { s.target = r.Target(); }}},
        {"tap-nothing",
         {K::TapNothing,
          [](LineReader& r, RouteStep& s) {
              s.x = r.Number("x");
              s.y = r.Number("y");
          }}},
        {"back", {K::Back, [](LineReader&, RouteStep&) {}}},
        {"face", {K::Face, [](LineReader& r, RouteStep& s) { s.facing = r.Enum<Direction>("direction"); }}},
        {"select", {K::Select, [](LineReader& r, RouteStep& s) { s.item = r.Enum<Item>("item"); }}},
        {"solve", {K::Solve, ReadAnswer}},
        {"finish", {K::Finish, ReadAnswer}},
        {"restart", {K::Restart, [](LineReader&, RouteStep&) {}}},
    };
    return steps;
}

// Setting an optional, even to an empty list, is what turns its check on. A check written twice
// under one step keeps the last line, since the readers overwrite and do not append.
const std::map<std::string, CheckReader, std::less<>>& Checks() {
    static const std::map<std::string, CheckReader, std::less<>> checks{
        {"at",
         [](LineReader& r, RouteChecks& c) {
             c.at = r.Enum<State>("scene");
             // A missing direction is stored as None, not left unset, so `at` with a scene alone
             // still checks the facing.
             c.facing = r.Done() ? Direction::None : r.Enum<Direction>("direction");
         }},
        {"layers", [](LineReader& r, RouteChecks& c) { c.layers = r.Enums<StateImage>("picture"); }},
        {"offers",
         [](LineReader& r, RouteChecks& c) {
             // Made before the loop so that a bare `offers` means an empty list, not an unchecked
             // one.
             c.offers.emplace();
             while (!r.Done()) c.offers->push_back(r.Target());
         }},
        {"items", [](LineReader& r, RouteChecks& c) { c.items = r.Enums<Item>("item"); }},
        {"gained",
         [](LineReader& r, RouteChecks& c) {
             c.gained.emplace();
             while (!r.Done()) c.gained->push_back(r.FlagNamed());
         }},
        {"hint",
         [](LineReader& r, RouteChecks& c) {
             // Read in a statement of its own: function arguments have no fixed order of
             // evaluation, and the text must come off the line before the pictures.
             const auto text = r.Enum<LocalizeResource>("text");
             c.hint.emplace(text, r.Enums<HintImage>("hint picture"));
         }},
        {"said", [](LineReader& r, RouteChecks& c) { c.said = r.Enums<LocalizeResource>("text"); }},
        {"got", [](LineReader& r, RouteChecks& c) { c.got = r.Enums<Item>("item"); }},
        {"heard", [](LineReader& r, RouteChecks& c) { c.heard = r.Rest(); }},
        {"selected", [](LineReader& r, RouteChecks& c) { c.selected = r.Enum<Item>("item"); }},
        {"inputs",
         [](LineReader& r, RouteChecks& c) {
             // As for `hint`, the puzzle must be taken before Numbers uses up the line.
             const auto puzzle = r.Enum<State>("puzzle");
             c.inputs.emplace(puzzle, r.Numbers("input"));
         }},
        {"took", [](LineReader& r, RouteChecks& c) { c.tookMs = r.Number("milliseconds"); }},
        {"pictures", [](LineReader& r, RouteChecks& c) { c.pictures = r.Enums<StateImage>("picture"); }},
        {"animations", [](LineReader& r, RouteChecks& c) { c.animations = r.Enums<AnimationType>("animation"); }},
        {"animation", [](LineReader& r, RouteChecks& c) { c.animation = r.Enum<AnimationType>("animation"); }},
        {"shakes", [](LineReader& r, RouteChecks& c) { c.shakes = r.Numbers("milliseconds"); }},
        {"no-back", [](LineReader&, RouteChecks& c) { c.noBack = true; }},
    };
    return checks;
}

// "#" at the start of a word begins a comment; inside one ("Zoom03#1") it names a detail.
std::string WithoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ')) return line.substr(0, i);
    return line;
}

}  // namespace

const char* RouteFile() { return LARKSPUR_ROUTE_FILE; }

std::vector<RouteStep> ReadRoute(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the route " + path);
    std::vector<RouteStep> route;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string kept = WithoutComment(text);
        std::istringstream words(kept);
        std::vector<std::string> split;
        for (std::string w; words >> w;) split.push_back(w);
        // Blank and comment-only lines end here but were counted, so reported numbers match the
        // file. Past this point split[0] and kept[0] exist.
        if (split.empty()) continue;
        LineReader reader(path, line, split);
        const bool indented = kept[0] == ' ' || kept[0] == '\t';
        if (indented) {
            if (route.empty()) reader.Fail("a check before the first step");
            const auto check = Checks().find(split[0]);
            if (check == Checks().end()) reader.Fail("'" + split[0] + "' is not a check");
            check->second(reader, route.back().after);
        } else {
            const auto step = Steps().find(split[0]);
            if (step == Steps().end()) reader.Fail("'" + split[0] + "' is not a step");
            RouteStep s;
            s.kind = step->second.first;
            s.line = line;
            // Trims the blanks left before a cut comment: "tap Zoom03 # door" is kept as "tap
            // Zoom03".
            s.text = kept.substr(0, kept.find_last_not_of(' ') + 1);
            step->second.second(reader, s);
            route.push_back(std::move(s));
        }
        reader.End();
    }
    // The empty test comes first, as front() here and back() below need a step.
    if (route.empty() || route.front().kind != RouteStep::Kind::NewGame)
        throw std::runtime_error(path + ": a route starts with new-game");
    if (route.back().kind != RouteStep::Kind::Finish) throw std::runtime_error(path + ": a route ends with finish");
    return route;
}

std::string Describe(const RouteTarget& target) {
    return std::string(EnumName(target.state)) + (target.index ? "#" + std::to_string(target.index) : "");
}

}  // namespace larkspur::testing
