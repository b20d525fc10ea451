// Runs the built program as a player's machine would, with pipes on its standard streams: for
// the end-to-end tests of the command line and the automation protocol.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace larkspur::testing {

class ProgramRunner {
public:
    // Starts LARKSPUR_PROGRAM with `args`; throws std::runtime_error when it cannot.
    explicit ProgramRunner(const std::vector<std::string>& args);
    ~ProgramRunner();  // kills the program if it still runs
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    void Send(const std::string& line);
    // The next line of standard output; nothing when the program closed it or `timeout` passed
    // (a safety net against a hung program, not a measure of speed).
    std::optional<std::string> ReadLine(std::chrono::seconds timeout = std::chrono::seconds(120));
    // Sends a command and parses its reply; fails the test when there is none or it is no JSON.
    nlohmann::json Ask(const std::string& command);
    void CloseInput();
    // Stops reading the program's replies, as a reader that went away does.
    void CloseOutput();
    // Waits for the end; the exit status, or -1 after a time-out (the program is then killed).
    int Wait(std::chrono::seconds timeout = std::chrono::seconds(120));
    // What the program wrote on standard error (complete once it ended).
    std::string Errors();

private:
    void DrainErrors(int timeoutMs);

    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuffer_, errBuffer_;
    std::optional<int> status_;
};

// Runs the program to its end with no input; the exit status and standard error.
struct RunResult {
    int status = -1;
    std::string out, err;
};
RunResult RunToEnd(const std::vector<std::string>& args, std::chrono::seconds timeout = std::chrono::seconds(120));

}  // namespace larkspur::testing
