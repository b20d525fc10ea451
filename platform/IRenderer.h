// What the view tree needs of a renderer. Everything here is in window pixels with y down; the
// view tree converts from its layout units before it calls in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"

namespace larkspur {

struct PixelPoint {
    float x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the top-left corner
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where to draw: `rect` as if unrotated, then turned by `rotation` degrees clockwise about `pivot`
// (measured from the rect's top-left corner).
struct DrawQuad {
    PixelRect rect;
    float rotation = 0;
    PixelPoint pivot;
};

// One laid-out line of text. `size` is the font size in pixels.
struct TextRun {
    std::string_view font;  // resource path; empty for the default font
    float size = 0;
    std::string_view text;  // UTF-8
};

class ITexture {
public:
    virtual ~ITexture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual const std::string& Path() const = 0;  // the resource path it was made from
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // A texture from encoded PNG bytes. It may keep the bytes and decode when first drawn; its size
    // comes from the PNG header. Throws std::runtime_error naming `path` when the bytes are no PNG.
    virtual std::shared_ptr<ITexture> CreateTexture(std::string path, std::vector<std::uint8_t> png) = 0;
    // The same for a picture that is a plain file: only its header is read now, and the file
    // again whenever the picture is decoded, so its bytes are not held for the run. Throws
    // std::runtime_error naming `path` when the file is no PNG.
    virtual std::shared_ptr<ITexture> CreateTextureFromFile(std::string path, const std::filesystem::path& file) = 0;
    virtual PixelSize OutputSize() const = 0;

    virtual void BeginFrame(const Color& clear) = 0;
    // Colours carry the final opacity in their alpha.
    virtual void FillRect(const DrawQuad& quad, const Color& color) = 0;
    virtual void DrawTexture(const ITexture& texture, const DrawQuad& quad, const Color& tint) = 0;
    // Only the part `source` of the texture (in texture pixels, y down) into `quad`: the nine
    // pieces of a stretched panel.
    virtual void DrawTextureRegion(const ITexture& texture, const PixelRect& source, const DrawQuad& quad,
                                   const Color& tint) = 0;
    // `quad.rect` is the line's box: its top-left is where the line starts.
    virtual void DrawText(const TextRun& run, const DrawQuad& quad, const Color& color) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace larkspur
