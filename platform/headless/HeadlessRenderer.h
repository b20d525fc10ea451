// A renderer with no display: it records every draw call of a frame, so tests and automation can
// see what would have been drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/IRenderer.h"

namespace larkspur {

struct DrawCall {
    enum class Kind { Fill, Texture, Text };
    Kind kind = Kind::Fill;
    std::string texture;  // the texture's resource path (Texture)
    PixelRect source;     // the part of the texture drawn; the whole texture unless nine-sliced
    DrawQuad quad;
    Color color;         // fill colour, tint or text colour, with the final opacity in alpha
    std::string text;    // Text
    std::string font;    // Text
    float fontSize = 0;  // Text, in pixels
};

class HeadlessRenderer final : public IRenderer {
public:
    explicit HeadlessRenderer(PixelSize output = {720, 1280}) : output_(output) {}

    std::shared_ptr<ITexture> CreateTexture(std::string path, std::vector<std::uint8_t> png) override;
    std::shared_ptr<ITexture> CreateTextureFromFile(std::string path, const std::filesystem::path& file) override;
    PixelSize OutputSize() const override { return output_; }
    void SetOutputSize(PixelSize size) { output_ = size; }

    void BeginFrame(const Color& clear) override;
    void FillRect(const DrawQuad& quad, const Color& color) override;
    void DrawTexture(const ITexture& texture, const DrawQuad& quad, const Color& tint) override;
    void DrawTextureRegion(const ITexture& texture, const PixelRect& source, const DrawQuad& quad,
                           const Color& tint) override;
    void DrawText(const TextRun& run, const DrawQuad& quad, const Color& color) override;
    void EndFrame() override;

    // The calls of the last finished frame, in drawing order.
    const std::vector<DrawCall>& LastFrame() const { return last_; }
    const Color& LastClearColor() const { return lastClear_; }
    int FramesDrawn() const { return frames_; }
    int TexturesCreated() const { return texturesCreated_; }

private:
    PixelSize output_;
    std::vector<DrawCall> current_;
    std::vector<DrawCall> last_;
    Color clear_, lastClear_;
    bool inFrame_ = false;
    int frames_ = 0;
    int texturesCreated_ = 0;
};

}  // namespace larkspur
