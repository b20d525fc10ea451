/*
 * Keeps the sink in one function-local static that setting, testing and writing share; while it is
 * empty, messages are dropped.
 */
#include "core/Logger.h"

#include <cstdio>

namespace larkspur {

namespace {
Logger::Sink& CurrentSink() {
    static Logger::Sink sink;
    return sink;
}
}  // namespace

Logger::Sink Logger::SetSink(Sink sink) {
    // Taken out before the new sink goes in, so a caller can restore it later.
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Logger::SetStandardErrorSink() {
    SetSink([](Level level, std::string_view message) {
        // A view need not end in a zero, so its length goes along as the precision.
        std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "", static_cast<int>(message.size()),
                     message.data());
    });
}

bool Logger::HasSink() { return static_cast<bool>(CurrentSink()); }

void Logger::Write(Level level, std::string_view message) {
    if (auto& sink = CurrentSink()) sink(level, message);
}

}  // namespace larkspur
