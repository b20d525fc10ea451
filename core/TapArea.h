// A tappable rectangle in scene coordinates (the 512 x 512 picture, origin top left).
#pragma once

#include <cstdint>

namespace larkspur {

struct TapArea {
    static constexpr int32_t MinWidth = 0;
    static constexpr int32_t MinHeight = 0;
    static constexpr int32_t MaxWidth = 1024;
    static constexpr int32_t MaxHeight = 1024;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    constexpr TapArea() = default;
    constexpr TapArea(int32_t x, int32_t y, int32_t width, int32_t height)
        : X(x), Y(y), Width(width), Height(height) {}

    // Left and top edges belong to the area, right and bottom edges do not.
    constexpr bool Contain(int32_t x, int32_t y) const {
        return X <= x && x < X + Width && Y <= y && y < Y + Height;
    }

    friend constexpr bool operator==(const TapArea&, const TapArea&) = default;
};

}  // namespace larkspur
