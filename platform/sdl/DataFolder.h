// Where the saved game, captures and logs live: the system's per-user data folder for the game.
// And where the program itself lies, to find the assets shipped beside it.
#pragma once

#include <filesystem>

namespace larkspur {

// Created when missing. Never changes between versions, or players would lose their game.
std::filesystem::path DefaultDataFolder();

// The folder of the running program; empty when the system does not say.
std::filesystem::path ProgramFolder();

}  // namespace larkspur
