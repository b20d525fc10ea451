#include "platform/headless/HeadlessTextMeasurer.h"

#include <cstdint>

namespace larkspur {

namespace {
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0xA4CF) ||  // CJK radicals .. Yi, with kana and CJK punctuation
           (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Counts code points by width; a broken byte counts as one narrow character.
float Ems(std::string_view s) {
    float ems = 0;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + len > s.size()) len = 1;
        char32_t c = len == 1 ? b : (b & (0xFF >> (len + 1)));
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        if (len == 1 && b >= 0x80) c = 0xFFFD;
        if (c != '\n' && c != '\r') ems += IsWide(c) ? HeadlessTextMeasurer::kWideEm : HeadlessTextMeasurer::kNarrowEm;
        i += len;
    }
    return ems;
}
}  // namespace

float HeadlessTextMeasurer::Width(std::string_view, float size, std::string_view utf8) const {
    return Ems(utf8) * size;
}

float HeadlessTextMeasurer::LineHeight(std::string_view, float size) const { return kLineEm * size; }

}  // namespace larkspur
