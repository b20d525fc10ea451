/*
 * Turns one line of text into a typed command, and a JSON reply back into one line. Parsing splits
 * the line into words, picks the branch by the first word, checks the number of arguments and then
 * converts them into the command's fields. Every rejection is thrown as std::invalid_argument
 * through Fail, with a message that quotes the input through Quote, so a command that is returned
 * has passed all its checks.
 */
#include "app/AutomationProtocol.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace larkspur {

namespace {

// Runs of blanks count as one separator and no word is ever empty, which lets Parse read a word's
// first character unchecked. There is no quoting, so an argument cannot contain a space.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message); }

// What an error reply quotes of the input: a short beginning is enough to find the mistake, and a
// megabyte line must not come back as a megabyte reply.
std::string Quote(std::string_view text) {
    constexpr size_t kMax = 32;
    if (text.size() <= kMax) return "'" + std::string(text) + "'";
    // text[cut] is the first byte left out. If it continues a character, the cut moves back to
    // that character's start: a two-byte character at bytes 31 and 32 gives a cut of 31.
    size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return "'" + std::string(text.substr(0, cut)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

float Coordinate(const std::string& command, const std::string& text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) Fail(command + ": " + Quote(text) + " is out of range");
    // The end check refuses trailing text such as "12px". from_chars also reads "inf" and "nan",
    // which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        Fail(command + ": " + Quote(text) + " is not a number");
    return value;
}

int64_t Milliseconds(const std::string& command, const std::string& text) {
    int64_t value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = end == text.data() + text.size();
    // Only a complete number is called out of range. "99999999999999999999" overflows int64_t and
    // lands here, while the same digits followed by "x" fall through to the next message, as do
    // "-5" and "1.5".
    if ((ec == std::errc::result_out_of_range && whole) || (ec == std::errc() && whole && value > AutomationCommand::kMaxMs))
        Fail(command + ": " + Quote(text) + " is out of range (milliseconds from 0 to " +
             std::to_string(AutomationCommand::kMaxMs) + ")");
    if (ec != std::errc() || !whole || value < 0)
        Fail(command + ": " + Quote(text) + " is not a number of milliseconds from 0 to " +
             std::to_string(AutomationCommand::kMaxMs));
    return value;
}

// Bounds count the arguments without the verb. The list must not be empty, or the subtraction
// would wrap around; Parse refuses an empty line first.
void Arity(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
    if (w.size() - 1 < min || w.size() - 1 > max) Fail(std::string("usage: ") + usage);
}

}  // namespace

AutomationCommand AutomationCommand::Parse(std::string_view raw) {
    std::string_view line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto w = Words(line);
    if (w.empty()) Fail("empty command");
    const std::string& verb = w[0];
    AutomationCommand c;

    // Shared by the verbs that take a position; both coordinates are required.
    auto point = [&](Kind kind, const char* usage) {
        Arity(w, 2, 2, usage);
        c.kind = kind;
        c.x = Coordinate(verb, w[1]);
        c.y = Coordinate(verb, w[2]);
    };

    if (verb == "state") {
        Arity(w, 0, 0, "state");
        c.kind = Kind::State;
    } else if (verb == "views") {
        Arity(w, 0, 0, "views");
        c.kind = Kind::Views;
    } else if (verb == "texts") {
        Arity(w, 0, 0, "texts");
        c.kind = Kind::Texts;
    } else if (verb == "stats") {
        Arity(w, 0, 0, "stats");
        c.kind = Kind::Stats;
    } else if (verb == "tap") {
        point(Kind::Tap, "tap X Y");
    } else if (verb == "tap-scene") {
        point(Kind::TapScene, "tap-scene X Y");
    } else if (verb == "press") {
        point(Kind::Press, "press X Y");
    } else if (verb == "move") {
        point(Kind::Move, "move X Y");
    } else if (verb == "release") {
        point(Kind::Release, "release X Y");
    } else if (verb == "key") {
        Arity(w, 1, 1, "key back");
        if (w[1] != "back") Fail("key: only 'back' is known, not " + Quote(w[1]));
        c.kind = Kind::KeyBack;
    } else if (verb == "click") {
        Arity(w, 1, 2, "click HANDLER [ARG] | click @NAME");
        c.kind = Kind::Click;
        // No handler or view is named that long; the reply would only echo the flood back.
        if (w[1].size() > 128) Fail("click: " + Quote(w[1]) + " names nothing on screen");
        // The "@" chooses between the two forms: "click @foo" sets name to "foo", while "click foo
        // 3" sets handler to "foo" and argument to 3.
        if (w[1][0] == '@') {
            if (w.size() > 2) Fail("click @NAME takes no argument");
            c.name = w[1].substr(1);
            if (c.name.empty()) Fail("click @NAME: the name is missing");
        } else {
            c.handler = w[1];
            // Without a second word the argument stays unset, which is distinct from an explicit
            // 0.
            if (w.size() > 2) {
                int32_t arg = 0;
                const auto [end, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), arg);
                // The argument must fit int32_t: 3000000000 is reported as out of range, "3x" as
                // not a whole number.
                const bool whole = end == w[2].data() + w[2].size();
                if (ec == std::errc::result_out_of_range && whole) Fail("click: the argument " + Quote(w[2]) + " is out of range");
                if (ec != std::errc() || !whole) Fail("click: the argument " + Quote(w[2]) + " is not a whole number");
                c.argument = arg;
            }
        }
    } else if (verb == "wait") {
        Arity(w, 1, 1, "wait MS");
        c.kind = Kind::Wait;
        c.ms = Milliseconds(verb, w[1]);
    } else if (verb == "idle") {
        Arity(w, 0, 1, "idle [MAX_MS]");
        c.kind = Kind::Idle;
        c.ms = w.size() > 1 ? Milliseconds(verb, w[1]) : kDefaultIdleMs;
    } else if (verb == "screenshot") {
        Arity(w, 1, 1, "screenshot FILE");
        c.kind = Kind::Screenshot;
        c.file = w[1];
    } else if (verb == "quit") {
        Arity(w, 0, 0, "quit");
        c.kind = Kind::Quit;
    } else {
        Fail("unknown command " + Quote(verb));
    }
    return c;
}

namespace automation {

std::string Line(const nlohmann::json& reply) {
    // An indent of -1 keeps the reply on one line, as line breaks inside strings are escaped.
    // Invalid UTF-8, which an error may quote from the input, is replaced; the default handler
    // would throw.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace automation

}  // namespace larkspur
