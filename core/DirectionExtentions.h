// Quarter turns of a compass direction; anything that is not a compass direction turns to None.
#pragma once

#include "core/Enums.h"

namespace larkspur {

struct DirectionExtentions {
    static constexpr Direction Left(Direction d) {
        switch (d) {
            case Direction::North: return Direction::West;
            case Direction::East: return Direction::North;
            case Direction::South: return Direction::East;
            case Direction::West: return Direction::South;
            default: return Direction::None;
        }
    }
    static constexpr Direction Right(Direction d) {
        switch (d) {
            case Direction::North: return Direction::East;
            case Direction::East: return Direction::South;
            case Direction::South: return Direction::West;
            case Direction::West: return Direction::North;
            default: return Direction::None;
        }
    }
};

}  // namespace larkspur
