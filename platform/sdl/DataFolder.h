// Where the saved game, captures and logs live: the system's per-user data folder for the game.
#pragma once

#include <filesystem>

namespace larkspur {

// Created when missing. Never changes between versions, or players would lose their game.
std::filesystem::path DefaultDataFolder();

}  // namespace larkspur
