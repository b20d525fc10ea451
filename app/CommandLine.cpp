/*
 * Turns the argument list into a CommandLine value, or throws one message that ends by pointing to
 * --help. Parse goes through the arguments once; its value and choice lambdas fetch what a flag
 * needs, while ParseCount and ParseWindow check the numbers. The rules about which flags belong
 * together are tested after the loop, so the order of the flags does not matter to them. A
 * repeated flag keeps its last value, and --help does not stop the parsing: a wrong flag beside it
 * still throws.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace larkspur {

namespace {

// Being noreturn lets callers that return a value end in Fail with no return after it.
[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message + " (see --help)"); }

// from_chars must use up the whole text, so "12ms" is refused, as are an empty text and a number
// too big for int64_t. It does accept a minus sign, which the check for a value below 0 then
// catches.
int64_t ParseCount(const std::string& flag, const std::string& text, int64_t max) {
    int64_t value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        Fail(flag + " wants a whole number from 0 to " + std::to_string(max) + ", not '" + text + "'");
    return value;
}

CommandLine::WindowSize ParseWindow(const std::string& text) {
    const auto x = text.find_first_of("xX");
    // Checks one side but quotes the whole text in its message. For "640x480x2" the second part is
    // "480x2", where reading stops at the x, so the size is refused.
    auto side = [&](const std::string& part) {
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() ||
            value < CommandLine::kMinWindowSide || value > CommandLine::kMaxWindowSide)
            Fail("--window wants WIDTHxHEIGHT, each from " + std::to_string(CommandLine::kMinWindowSide) + " to " +
                 std::to_string(CommandLine::kMaxWindowSide) + " pixels, not '" + text + "'");
        return value;
    };
    // Without an x this call throws on the empty part, so the line below never sees npos, whose +
    // 1 would wrap to 0 and turn "800" into an 800x800 window.
    if (x == std::string::npos) side("");
    return {side(text.substr(0, x)), side(text.substr(x + 1))};
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first = only, so "--data-dir=a=b" gives the value "a=b". Arguments with a
        // single dash are not split.
        if (flag.rfind("--", 0) == 0) {
            if (auto eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // Taking the inline value also empties it, which is how the check at the end of the loop
        // body notices a value no branch asked for. In the separate form an argument starting with
        // -- counts as the next flag, so "--window --fast" fails; the = form has no such limit.
        // Moving i on keeps the value from being read as a flag itself.
        auto value = [&]() -> std::string {
            if (inlineValue) return *std::exchange(inlineValue, std::nullopt);
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) Fail(flag + " needs a value");
            return args[++i];
        };
        auto choice = [&](const char* yes, const char* no) {
            const std::string v = value();
            if (v == yes) return true;
            if (v == no) return false;
            Fail(flag + " is " + yes + " or " + no + ", not '" + v + "'");
        };

        if (flag == "--help" || flag == "-h") {
            cl.help = true;
        } else if (flag == "--version") {
            cl.version = true;
        } else if (flag == "--verbose") {
            cl.verbose = true;
        } else if (flag == "--data-dir") {
            cl.dataDir = value();
        } else if (flag == "--assets") {
            const std::string dir = value();
            // With an error code, a path that cannot be looked up gives false and ends in the
            // message below instead of a filesystem_error.
            std::error_code ec;
            if (!std::filesystem::is_directory(dir, ec)) Fail("--assets " + dir + ": no such folder");
            cl.assets = dir;
        } else if (flag == "--window") {
            cl.window = ParseWindow(value());
            cl.windowGiven = true;
        } else if (flag == "--fullscreen") {
            cl.fullscreen = true;
        } else if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--fast") {
            cl.fast = true;
        } else if (flag == "--lang") {
            cl.lang = choice("ja", "en") ? Language::Japanese : Language::English;
        } else if (flag == "--region") {
            std::string code = value();
            // isalpha and toupper are undefined for negative values, which a plain char can hold
            // for non-ASCII bytes, hence the casts. "de" is stored as "DE".
            if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
                !std::isalpha(static_cast<unsigned char>(code[1])))
                Fail("--region wants a two-letter country code such as JP or DE, not '" + code + "'");
            for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            cl.region = code;
        } else if (flag == "--show-tap-areas") {
            cl.showTapAreas = true;
        } else if (flag == "--automation") {
            cl.automation = true;
        } else if (flag == "--screenshot") {
            cl.screenshot = value();
        } else if (flag == "--after-ms") {
            cl.afterMs = ParseCount(flag, value(), kMaxAfterMs);
        } else if (flag == "--ads") {
            cl.adsFill = choice("fill", "nofill");
        } else if (flag == "--network") {
            cl.online = choice("online", "offline");
        } else if (flag == "--remote-config") {
            const std::string file = value();
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) Fail("--remote-config " + file + ": no such file");
            cl.remoteConfig = file;
        } else {
            // Shows the argument as typed, because flag may have been cut at its = by now.
            Fail("unknown option '" + args[i] + "'");
        }
        // A value is still here only when the flag's branch did not call value(), as with
        // "--fast=1".
        if (inlineValue) Fail(flag + " takes no value");
    }
    // These test whether an option was given, not its number, so "--after-ms 0" counts as given.
    if (cl.screenshot && !cl.afterMs) Fail("--screenshot needs --after-ms N");
    if (cl.afterMs && !cl.screenshot) Fail("--after-ms goes with --screenshot FILE");
    if (cl.screenshot && cl.automation) Fail("--screenshot and --automation do not go together");
    return cl;
}

// The defaults named here are plain text: a change to the 450x800 of WindowSize, or to a flag in
// Parse, has to be made here too.
std::string CommandLine::Usage() {
    return "usage: larkspur [options]\n"
           "\n"
           "  --data-dir DIR        where the saved game, captures and logs live\n"
           "                        (default: the system's data folder for the game)\n"
           "  --assets DIR          the cooked assets (default: next to the program, or in its install prefix)\n"
           "  --window WxH          the window's size in pixels (default 450x800, made smaller to fit the display)\n"
           "  --fullscreen          start in full screen (F11 switches)\n"
           "  --headless            no window and no sound device; screenshots still work\n"
           "  --fast                a virtual clock: every frame is 1/60 s of game time, without waiting\n"
           "                        (while nothing moves, the clock stands still until the next input)\n"
           "  --lang ja|en          on a first start, play as if the device's language were this\n"
           "  --region CC           play as if the device's region were CC (a two-letter code)\n"
           "  --show-tap-areas      outline the tap areas of every scene (hold H for a moment's look)\n"
           "  --automation          read commands from standard input, answer each in one JSON line\n"
           "  --screenshot FILE --after-ms N\n"
           "                        run N ms of game time, save the screen as a PNG picture, and end\n"
           "  --ads fill|nofill     whether the simulated ad network has adverts to show (default fill)\n"
           "  --network online|offline\n"
           "                        whether the game may reach the network (default online)\n"
           "  --remote-config FILE  the remote configuration values (default: remote-config.json in the data folder)\n"
           "  --verbose             write the game's log to standard error\n"
           "  --help                show this help\n"
           "  --version             show the version and the licences\n"
           "\n"
           "Keys: Escape (or the phone's back key) closes the top dialog or goes back, and on the title page\n"
           "asks whether to quit; F11 switches full screen;\n"
           "hold H on the game page to outline the places that can be tapped.\n";
}

std::string CommandLine::VersionText() {
    return std::string("larkspur ") + LARKSPUR_VERSION +
           "\n"
           "Code under the MIT licence; art, sounds, music and texts under CC BY 4.0.\n"
           "Fonts: Roboto Condensed (Apache License 2.0), Klee One (SIL Open Font License 1.1).\n";
}

}  // namespace larkspur
