// The game's fonts, read through the asset loader by resource path ("Fonts/Antonio-Regular") and
// opened by SDL_ttf at the pixel sizes asked for. Shared by the text measurer and the renderer,
// so texts are measured and drawn with the same faces.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IAssetLoader.h"

typedef struct _TTF_Font TTF_Font;

namespace larkspur {

class SdlFonts {
public:
    static constexpr int kMaxPixelSize = 512;
    static constexpr size_t kMaxOpenFaces = 24;

    // `defaultFont` stands in for an empty font path. The loader must outlive this object.
    SdlFonts(const IAssetLoader& assets, std::string defaultFont);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The face at `pixelSize` (clamped to 1 .. kMaxPixelSize), or null when the font cannot be
    // read; the failure is logged once per path. The pointer stays valid until kMaxOpenFaces
    // other sizes have been asked for: use it at once, do not keep it.
    TTF_Font* Get(std::string_view path, int pixelSize);
    const std::string& DefaultFont() const { return defaultFont_; }
    // Below `belowPixelSize`, texts in `path` are drawn (and measured) with `heavier` instead, when
    // it can be read: a thin face stays legible small in its heavier weight.
    void SetSmallSizeFace(std::string path, std::string heavier, int belowPixelSize);
    // The font path actually used for `path` at `pixelSize`.
    std::string FaceFor(std::string_view path, int pixelSize) const;
    void SetDefaultFont(std::string path) { defaultFont_ = std::move(path); }
    size_t OpenFaces() const { return faces_.size(); }
    // Why the font at `path` cannot be drawn with (missing, unreadable, no font), or empty when it
    // can: for the fonts the game cannot start without.
    std::string Check(std::string_view path);
    // Bytes of fonts held in memory: none for fonts read from their file.
    size_t HeldBytes() const;

private:
    struct Face {
        std::string path;
        int size = 0;
        TTF_Font* font = nullptr;
    };
    const std::vector<std::uint8_t>* Bytes(const std::string& path);

    const IAssetLoader& assets_;
    std::string defaultFont_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> bytes_;
    std::map<std::string, std::string, std::less<>> failed_;  // path, why
    std::list<Face> faces_;  // most recently used first
    struct SmallFace {
        std::string path, heavier;
        int below = 0;
    };
    std::vector<SmallFace> smallFaces_;
};

}  // namespace larkspur
