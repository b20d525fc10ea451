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

// The room's style kit: shared drawings (symbols, gradients) in the <defs> of the SVG files of one folder.
// rsvg-convert will not follow references out of a picture's own folder, so the cook copies the kit
// drawings a picture uses into the picture itself.
struct KitFile {
    std::string name;  // shown in errors
    std::string text;
};
// The *.svg files of the folder, by name; none when the folder does not exist.
std::vector<KitFile> ReadKit(const std::filesystem::path& folder);

struct ComposedSvg {
    std::string svg;
    std::vector<std::string> kitFiles;  // names of the kit files copied in, in the order they were needed
};
// The source with the <defs> of every kit file it needs (directly or through other kit drawings) inserted
// right after its root start tag; unchanged when it references nothing outside itself. Throws for a
// reference defined nowhere, an id defined twice in the kit or in both the picture and a kit file it
// needs, and a kit file without <defs>.
ComposedSvg ComposeWithKit(std::string_view svg, std::string_view fileName, const std::vector<KitFile>& kit);

// Parses a data file as JSON; the error names the file, line and column.
void CheckJson(std::string_view text, std::string_view fileName);

}  // namespace larkspur::cook
