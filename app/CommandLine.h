// The program's command line. A wrong flag or value is reported in one line and ends the
// program with status 2.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace larkspur {

struct CommandLine {
    std::optional<std::filesystem::path> dataDir;
    bool verbose = false;
    bool help = false;

    // Throws std::invalid_argument with the message to print.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace larkspur
