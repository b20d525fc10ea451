// The game's log. Silent unless a sink is set: the program sends it to a bounded file in the data
// folder, and to standard error as well for --verbose; tests leave it silent.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/StringFormat.h"

namespace larkspur {

class Logger {
public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    // Replaces the sink; an empty one discards everything. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static void SetStandardErrorSink();

    static void Log(std::string_view message) { Write(Level::Info, message); }
    static void LogError(std::string_view message) { Write(Level::Error, message); }
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (HasSink()) Write(Level::Info, Format(format, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        if (HasSink()) Write(Level::Error, Format(format, args...));
    }

private:
    static bool HasSink();
    static void Write(Level level, std::string_view message);
};

}  // namespace larkspur
