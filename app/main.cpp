// The program's entry: the command line, then the game.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "core/Logger.h"

int main(int argc, char** argv) {
    using namespace larkspur;
    // A reader that goes away (a pipe closed early) must end the program through its normal way
    // out, saving the game, not kill it on the next reply: writes then fail with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    CommandLine cl;
    try {
        cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "larkspur: %s\n", e.what());
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (cl.version) {
        std::cout << CommandLine::VersionText();
        return 0;
    }
    if (cl.verbose) Logger::SetStandardErrorSink();
    try {
        return RunProgram(cl);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "larkspur: %s\n", e.what());
        return 1;
    }
}
