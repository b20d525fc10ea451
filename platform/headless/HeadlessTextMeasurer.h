// Deterministic stand-in metrics: Latin characters are half an em wide, CJK ideographs, kana and
// full-width forms a whole em, lines 1.25 em apart. Close enough to real faces to lay out texts
// the way the game will, and exactly predictable in tests.
#pragma once

#include "platform/ITextMeasurer.h"

namespace larkspur {

class HeadlessTextMeasurer final : public ITextMeasurer {
public:
    static constexpr float kNarrowEm = 0.5f;
    static constexpr float kWideEm = 1.0f;
    static constexpr float kLineEm = 1.25f;

    float Width(std::string_view font, float size, std::string_view utf8) const override;
    float LineHeight(std::string_view font, float size) const override;
};

}  // namespace larkspur
