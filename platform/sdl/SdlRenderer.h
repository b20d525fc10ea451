// The view tree drawn with SDL_Renderer: pictures with alpha blending and tints, coloured
// rectangles and texts, each turned about its pivot.
//
// Pictures are decoded into GPU textures when first drawn, from their file (or the PNG bytes kept
// for one that is no plain file), each texture holding only the part of its picture that is not
// transparent; the decoded ones stay in a cache bounded by bytes, the least recently drawn going
// first (and decoded again when drawn again). Lines of text are rendered once per font, size and text
// and kept in a second bounded cache, so a page that does not change costs no text rendering.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/IRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace larkspur {

class SdlFonts;

struct SdlRendererOptions {
    // Decoded pictures, 4 bytes a pixel, of each only the part that is not transparent: a room
    // picture is 1 MiB, an overlay on it a tenth of that, so this holds a few scenes (a fade
    // draws two) and the whole room never sits decoded at once.
    size_t textureBudgetBytes = size_t{16} << 20;
    size_t textBudgetBytes = size_t{24} << 20;      // rendered lines
};

struct SdlRendererStats {
    uint64_t frames = 0;
    uint64_t picturesDecoded = 0;  // also the ones decoded again after being evicted
    uint64_t picturesEvicted = 0;
    uint64_t linesRendered = 0;  // text cache misses
    uint64_t linesReused = 0;    // text cache hits
    size_t pictureBytes = 0;     // decoded now
    size_t textBytes = 0;
};

class SdlRenderer final : public IRenderer {
public:
    // `renderer` and `fonts` must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts, SdlRendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<ITexture> CreateTexture(std::string path, std::vector<std::uint8_t> png) override;
    std::shared_ptr<ITexture> CreateTextureFromFile(std::string path, const std::filesystem::path& file) override;
    PixelSize OutputSize() const override;

    void BeginFrame(const Color& clear) override;
    void FillRect(const DrawQuad& quad, const Color& color) override;
    void DrawTexture(const ITexture& texture, const DrawQuad& quad, const Color& tint) override;
    void DrawTextureRegion(const ITexture& texture, const PixelRect& source, const DrawQuad& quad,
                           const Color& tint) override;
    void DrawText(const TextRun& run, const DrawQuad& quad, const Color& color) override;
    // Shows the frame; a capture asked for with CaptureNextFrame is written first.
    void EndFrame() override;

    // The next EndFrame saves what it drew as a PNG picture at `file` before showing it (the
    // only moment every renderer still holds the picture). Replaces an earlier request.
    void CaptureNextFrame(std::string file);
    // How the last capture went: nothing when none was written since the request, else the
    // error message, empty on success.
    std::optional<std::string> TakeCaptureResult();
    bool CapturePending() const { return captureFile_.has_value(); }

    // The GPU lost its textures (SDL's device reset): everything is decoded and rendered again.
    void ForgetGpuResources();
    const SdlRendererStats& Stats() const { return stats_; }

    struct Residency;  // the decoded pictures, shared with the textures that may outlive this

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::list<std::string>::iterator lru;
    };
    void Blit(const ITexture& texture, const PixelRect* source, const DrawQuad& quad, const Color& tint);
    const Line* FindLine(const TextRun& run, int pixelSize);
    void DropLines();
    std::optional<std::string> Capture(const std::string& file);
    void ReturnFreedMemory();

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    SdlRendererOptions options_;
    std::shared_ptr<Residency> residency_;
    std::unordered_map<std::string, Line> lines_;
    std::list<std::string> lineOrder_;  // most recently drawn first
    SdlRendererStats stats_;
    std::optional<std::string> captureFile_;
    std::optional<std::string> captureResult_;
    bool inFrame_ = false;
    uint64_t evictedAtLastTrim_ = 0;
};

}  // namespace larkspur
