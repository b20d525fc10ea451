// The automation protocol's words: one command a line on standard input, one reply a line on
// standard output, each reply a single JSON object with "ok" (and "error" when false).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace larkspur {

struct AutomationCommand {
    enum class Kind { State, Views, Texts, Stats, Tap, TapScene, Press, Move, Release, KeyBack, Click, Wait, Idle, Screenshot, Quit };
    static constexpr int64_t kDefaultIdleMs = 30'000;
    static constexpr int64_t kMaxMs = 24LL * 3600 * 1000;

    Kind kind = Kind::State;
    float x = 0, y = 0;                // tap, tap-scene, press, move, release
    std::string handler;               // click HANDLER
    std::optional<int32_t> argument;   // click HANDLER ARG
    std::string name;                  // click @NAME
    int64_t ms = 0;                    // wait MS, idle [MAX_MS]
    std::string file;                  // screenshot FILE

    // Throws std::invalid_argument with the reason, naming the command.
    static AutomationCommand Parse(std::string_view line);
};

namespace automation {

inline nlohmann::json Ok() { return nlohmann::json{{"ok", true}}; }
inline nlohmann::json Error(std::string_view message) {
    return nlohmann::json{{"ok", false}, {"error", std::string(message)}};
}
// One line, no line break inside; broken UTF-8 in texts is replaced rather than refused.
std::string Line(const nlohmann::json& reply);

}  // namespace automation

}  // namespace larkspur
