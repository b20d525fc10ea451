// The sound of the opened lock, played a second after a board is solved. It belongs to the game,
// not to the board: the solved sequence destroys the board before the second is up.
#pragma once

#include <cstdint>
#include <string_view>

namespace larkspur {

inline constexpr int64_t OpeningSoundDelayMs = 1000;

// Plays `path` after OpeningSoundDelayMs of game time, on the scheduler's detached scope.
void PlayOpeningSoundLater(std::string_view path);

}  // namespace larkspur
