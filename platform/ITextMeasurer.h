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
    // The width in pixels of the line as it is drawn at the whole `pixelSize`: a face at a small
    // size is not a scaled-down large one (hinting, rounded advances), so a text that must fit its
    // box is measured at the size it is drawn at. The default scales, as an ideal face would.
    virtual float PixelWidth(std::string_view font, int pixelSize, std::string_view utf8) const {
        return Width(font, static_cast<float>(pixelSize), utf8);
    }

    // The whole pixel size a text of layout size `size` is drawn at, `scale` pixels to the unit.
    static int DrawnPixelSize(float size, float scale) {
        const float px = size * scale;
        const int whole = static_cast<int>(px + 0.5f);
        return whole < 1 ? 1 : (whole > kMaxPixelSize ? kMaxPixelSize : whole);
    }
    static constexpr int kMaxPixelSize = 512;
};

}  // namespace larkspur
