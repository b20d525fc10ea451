// Where a player would tap to reach a target: a point of its area that no target offered before
// it covers (the earlier one would win the hit test), as near the area's centre as possible.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/TapArea.h"

namespace larkspur::testing {

// `winners` are the areas of the targets offered before this one.
inline std::optional<std::pair<int32_t, int32_t>> FreePoint(const TapArea& area, const std::vector<TapArea>& winners) {
    auto free = [&](int32_t x, int32_t y) {
        return std::none_of(winners.begin(), winners.end(), [&](const TapArea& a) { return a.Contain(x, y); });
    };
    const int32_t cx = area.X + area.Width / 2, cy = area.Y + area.Height / 2;
    if (free(cx, cy)) return std::pair{cx, cy};
    std::optional<std::pair<int32_t, int32_t>> best;
    int64_t bestDistance = 0;
    for (int32_t y = area.Y; y < area.Y + area.Height; ++y)
        for (int32_t x = area.X; x < area.X + area.Width; ++x) {
            if (!free(x, y)) continue;
            const int64_t d = int64_t{x - cx} * (x - cx) + int64_t{y - cy} * (y - cy);
            if (!best || d < bestDistance) {
                best = std::pair{x, y};
                bestDistance = d;
            }
        }
    return best;
}

}  // namespace larkspur::testing
