// The program: the SDL backend, the game on it, and the frame loop that drives it in each of
// its modes (a window in real time, --fast on the virtual clock, --headless, --automation,
// --screenshot).
#pragma once

#include "app/CommandLine.h"
#include "app/StartNotices.h"

namespace larkspur {

// Runs the game until it is closed; returns the exit status. Throws for what keeps it from
// starting at all (no display, no assets), with the reason to print.
int RunProgram(const CommandLine& cl);

}  // namespace larkspur
