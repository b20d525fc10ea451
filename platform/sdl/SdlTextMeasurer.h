// Text metrics from the real faces. Every text is measured at one reference size and scaled, so
// a label measured in layout units and drawn at its pixel size keeps its proportions.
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

private:
    SdlFonts& fonts_;
    // Widths at the reference size, by font and text: line breaking asks for the same words often.
    mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace larkspur
