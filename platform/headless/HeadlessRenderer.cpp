/*
 * Records draw calls in place of drawing them, and creates textures that know only their path and
 * size. Calls gather in current_ between BeginFrame and EndFrame; EndFrame then publishes them as
 * last_, together with the clear colour. Unbalanced begin and end calls throw std::logic_error.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <stdexcept>

#include "platform/files/PngInfo.h"

namespace larkspur {

namespace {
// Knows its size from the header; nothing is ever decoded here.
class HeadlessTexture final : public ITexture {
public:
    HeadlessTexture(std::string path, PngSize size) : path_(std::move(path)), size_(size) {}
    int Width() const override { return size_.width; }
    int Height() const override { return size_.height; }
    const std::string& Path() const override { return path_; }

private:
    std::string path_;
    PngSize size_;
};
}  // namespace

std::shared_ptr<ITexture> HeadlessRenderer::CreateTexture(std::string path, std::vector<std::uint8_t> png) {
    auto size = ReadPngSize(png);
    if (!size) throw std::runtime_error("texture '" + path + "' is not a PNG picture");
    // Counted after the header check, so rejected pictures do not add to the total.
    ++texturesCreated_;
    return std::make_shared<HeadlessTexture>(std::move(path), *size);
}

std::shared_ptr<ITexture> HeadlessRenderer::CreateTextureFromFile(std::string path, const std::filesystem::path& file) {
    auto size = ReadPngFileSize(file);
    if (!size) throw std::runtime_error("texture '" + path + "' is not a PNG picture");
    ++texturesCreated_;
    return std::make_shared<HeadlessTexture>(std::move(path), *size);
}

void HeadlessRenderer::BeginFrame(const Color& clear) {
    if (inFrame_) throw std::logic_error("BeginFrame called twice without EndFrame");
    inFrame_ = true;
    clear_ = clear;
    // Drops anything recorded since the last EndFrame, so a frame holds only calls made after its
    // own BeginFrame.
    current_.clear();
}

void HeadlessRenderer::FillRect(const DrawQuad& quad, const Color& color) {
    current_.push_back({DrawCall::Kind::Fill, {}, {}, quad, color, {}, {}, 0});
}

void HeadlessRenderer::DrawTexture(const ITexture& texture, const DrawQuad& quad, const Color& tint) {
    // The full area is stored as the source, so a 64 by 32 texture records 0, 0, 64, 32, just as
    // an equal region draw would.
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    current_.push_back({DrawCall::Kind::Texture, texture.Path(), whole, quad, tint, {}, {}, 0});
}

void HeadlessRenderer::DrawTextureRegion(const ITexture& texture, const PixelRect& source, const DrawQuad& quad,
                                         const Color& tint) {
    current_.push_back({DrawCall::Kind::Texture, texture.Path(), source, quad, tint, {}, {}, 0});
}

void HeadlessRenderer::DrawText(const TextRun& run, const DrawQuad& quad, const Color& color) {
    // Text and font are copied into the record, which can outlive the run passed in.
    current_.push_back({DrawCall::Kind::Text, {}, {}, quad, color, std::string(run.text), std::string(run.font), run.size});
}

void HeadlessRenderer::EndFrame() {
    if (!inFrame_) throw std::logic_error("EndFrame called without BeginFrame");
    inFrame_ = false;
    // last_ changes only here, so while a new frame is being recorded it still holds the previous
    // finished one.
    last_ = std::move(current_);
    current_.clear();
    lastClear_ = clear_;
    ++frames_;
}

}  // namespace larkspur
