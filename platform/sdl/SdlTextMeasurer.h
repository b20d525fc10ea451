// Text metrics from the real faces. Layout sizes are measured at one reference size and scaled;
// PixelWidth measures at the very pixel size the renderer draws with, so a line that fits when
// measured fits when drawn.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/ITextMeasurer.h"

namespace larkspur {

class SdlFonts;

class SdlTextMeasurer final : public ITextMeasurer {
public:
    static constexpr int kReferenceSize = 64;
    static constexpr size_t kMaxCachedWidths = 8192;

    explicit SdlTextMeasurer(SdlFonts& fonts) : fonts_(fonts) {}

    float Width(std::string_view font, float size, std::string_view utf8) const override;
    float LineHeight(std::string_view font, float size) const override;
    float PixelWidth(std::string_view font, int pixelSize, std::string_view utf8) const override;

private:
    SdlFonts& fonts_;
    // Widths at the reference size (or, for PixelWidth, at a pixel size), by font, size and text:
    // line breaking asks for the same words often.
    mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace larkspur
