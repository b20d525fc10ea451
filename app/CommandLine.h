// The program's command line. A wrong flag or value is reported in one line and ends the
// program with status 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace larkspur {

struct CommandLine {
    struct WindowSize {
        int width = 450, height = 800;
        friend bool operator==(const WindowSize&, const WindowSize&) = default;
    };
    static constexpr int kMinWindowSide = 160;
    static constexpr int kMaxWindowSide = 8192;
    static constexpr int64_t kMaxAfterMs = 24LL * 3600 * 1000;

    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    WindowSize window;
    bool windowGiven = false;  // --window was on the line: keep its size as it is
    bool fullscreen = false;
    bool headless = false;
    bool fast = false;
    std::optional<larkspur::Language> lang;
    std::optional<std::string> region;  // two upper-case letters
    bool showTapAreas = false;
    bool automation = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int64_t> afterMs;
    bool verbose = false;
    bool adsFill = true;
    bool online = true;
    std::optional<std::filesystem::path> remoteConfig;
    bool help = false;
    bool version = false;

    // Throws std::invalid_argument with the message to print.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
    // "larkspur 1.0", and the licences.
    static std::string VersionText();
};

}  // namespace larkspur
