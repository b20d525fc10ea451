// Text metrics for laying out texts. Sizes and results are in the same units: measure at size 32
// and the width comes back in the units of that 32.
#pragma once

#include <string_view>

namespace larkspur {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // The advance width of a run of UTF-8 text on one line. An empty font means the default font.
    virtual float Width(std::string_view font, float size, std::string_view utf8) const = 0;
    // The distance from one baseline to the next at line spacing 1.
    virtual float LineHeight(std::string_view font, float size) const = 0;
};

}  // namespace larkspur
