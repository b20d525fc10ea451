// The program's entry: the command line, then the game.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "core/Logger.h"

int main(int argc, char** argv) {
    using namespace larkspur;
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
