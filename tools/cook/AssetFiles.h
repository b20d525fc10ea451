// What the asset cook and the asset tests know about cooked files: the picture lists, PNG and
// font headers, SVG sources and data files. Every failure is a std::runtime_error that names the
// file (and the line, where there is one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace larkspur::cook {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

std::string ToString(PixelSize size);

// One line of a picture list: "<resource path> <width> <height>", '#' starts a comment.
struct PictureEntry {
    std::string path;
    PixelSize size;
    int line = 0;
};

std::vector<PictureEntry> ParsePictureList(std::string_view text, std::string_view fileName);
std::vector<PictureEntry> ReadPictureList(const std::filesystem::path& file);

// Extensions the cook gives its outputs; the game's loader adds one of these to a resource path.
inline constexpr std::string_view kCookedExtensions[] = {".png", ".json", ".ttf", ".otf", ".wav", ".ogg"};

// The cooked file of a resource path ("Textures/UI/ButtonHint"), nullopt when there is none.
// Throws when two files answer the same path, since the loader could pick either.
std::optional<std::filesystem::path> FindCooked(const std::filesystem::path& assetDir, std::string_view resourcePath);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);

// Size and colour type from the IHDR chunk; throws unless the bytes start like a PNG.
struct PngInfo {
    PixelSize size;
    int colorType = 0;  // 6 = RGBA, 4 = grey + alpha
    bool hasTransparencyChunk = false;
    bool HasAlpha() const { return colorType == 4 || colorType == 6 || hasTransparencyChunk; }
};
PngInfo ReadPngInfo(std::span<const uint8_t> bytes, std::string_view fileName);
PngInfo ReadPngInfo(const std::filesystem::path& file);

// SVG sources: the declared size of the root element, in pixels.
PixelSize ReadSvgSize(std::string_view svg, std::string_view fileName);
// Throws when the drawing would need a system font (text elements): rsvg would render it with
// whatever face the cooking machine happens to have.
void CheckSvgSelfContained(std::string_view svg, std::string_view fileName);

enum class FontKind { None, TrueType, OpenType };
FontKind DetectFontKind(std::span<const uint8_t> bytes);
// Whether the font's character map has a glyph for `c` (cmap formats 4 and 12).
bool FontCovers(std::span<const uint8_t> bytes, char32_t c);

// Parses a data file as JSON; the error names the file, line and column.
void CheckJson(std::string_view text, std::string_view fileName);

}  // namespace larkspur::cook
