/*
 * Measures text with SDL_ttf and remembers the widths in one map that both width methods fill,
 * falling back to an estimate when a face is missing or measuring fails.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/sdl/SdlFonts.h"

namespace larkspur {

namespace {
// Without its font a text still takes room: half an em a character, as a narrow face would.
float Estimate(std::string_view utf8) {
    // Continuation bytes are skipped, so a two-byte "é" counts once and adds 0.5.
    float chars = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) chars += 1;
    return chars * 0.5f;
}
}  // namespace

float SdlTextMeasurer::Width(std::string_view font, float size, std::string_view utf8) const {
    if (utf8.empty() || size <= 0) return 0;
    std::string key;
    key.reserve(font.size() + utf8.size() + 1);
    // The zero byte keeps font "ab" with text "c" apart from font "a" with "bc".
    key.append(font).push_back('\0');
    key.append(utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second * size;

    float perUnit = Estimate(utf8);
    if (TTF_Font* face = fonts_.Get(font, kReferenceSize)) {
        int w = 0, h = 0;
        const std::string text(utf8);
        // Kept per unit of size, so one entry serves all sizes: 160 pixels at 64 is stored as 2.5
        // and gives 50 at size 20.
        if (TTF_SizeUTF8(face, text.c_str(), &w, &h) == 0) perUnit = static_cast<float>(w) / kReferenceSize;
    }
    // A full cache is emptied whole; widths are simply measured again. Estimates are cached as
    // well.
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), perUnit);
    return perUnit * size;
}

float SdlTextMeasurer::PixelWidth(std::string_view font, int pixelSize, std::string_view utf8) const {
    if (utf8.empty() || pixelSize <= 0) return 0;
    std::string key;
    key.reserve(font.size() + utf8.size() + 8);
    key.append(font).push_back('\0');
    key.append(std::to_string(pixelSize)).push_back('\0');
    key.append(utf8);
    // These entries are already in pixels, unlike those of Width, and must not be scaled.
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;

    float width = Estimate(utf8) * static_cast<float>(pixelSize);
    if (TTF_Font* face = fonts_.Get(font, pixelSize)) {
        int w = 0, h = 0;
        const std::string text(utf8);
        if (TTF_SizeUTF8(face, text.c_str(), &w, &h) == 0) width = static_cast<float>(w);
    }
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

float SdlTextMeasurer::LineHeight(std::string_view font, float size) const {
    // The line skip at the reference size is scaled linearly; a skip of 80 gives 25 at size 20.
    if (TTF_Font* face = fonts_.Get(font, kReferenceSize))
        return static_cast<float>(TTF_FontLineSkip(face)) * size / kReferenceSize;
    return 1.25f * size;
}

}  // namespace larkspur
