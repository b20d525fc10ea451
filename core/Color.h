// An RGBA colour with components 0 .. 1.
#pragma once

#include <optional>
#include <string_view>

namespace larkspur {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<Color> FromHtml(std::string_view text);
};

}  // namespace larkspur
