#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/Logger.h"
#include "platform/files/PngInfo.h"
#include "platform/sdl/PngPixels.h"
#include "platform/sdl/SdlFonts.h"

namespace larkspur {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The corners of `quad` after its turn, clockwise from the top-left, in pixels.
std::array<SDL_FPoint, 4> Corners(const DrawQuad& quad) {
    const PixelRect& r = quad.rect;
    std::array<SDL_FPoint, 4> p{{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}};
    if (quad.rotation != 0) {
        const double a = quad.rotation * std::numbers::pi / 180.0;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        const float cx = r.x + quad.pivot.x, cy = r.y + quad.pivot.y;
        for (auto& q : p) {
            const float dx = q.x - cx, dy = q.y - cy;
            q = {cx + dx * c - dy * s, cy + dx * s + dy * c};  // y points down: this turns clockwise
        }
    }
    return p;
}

// An unturned rectangle on whole pixels, edges rounded: pieces that meet (a stretched panel's
// nine) meet without a gap, where rounding each position and size apart would leave one.
SDL_FRect Snap(const SDL_FRect& r) {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

}  // namespace

class SdlTexture;

struct SdlRenderer::Residency {
    SDL_Renderer* renderer = nullptr;
    size_t budget = 0;
    size_t bytes = 0;
    uint64_t frame = 0;
    SdlRendererStats* stats = nullptr;
    std::list<SdlTexture*> order;  // decoded pictures, most recently drawn first

    SDL_Texture* Acquire(const SdlTexture& texture);
    void Release(const SdlTexture& texture);
    void Trim();
    void ReleaseAll();
};

class SdlTexture final : public ITexture {
public:
    SdlTexture(std::string path, std::vector<std::uint8_t> png, PngSize size,
               std::weak_ptr<SdlRenderer::Residency> owner)
        : path_(std::move(path)), png_(std::move(png)), size_(size), owner_(std::move(owner)) {}
    SdlTexture(std::string path, std::filesystem::path file, PngSize size, std::weak_ptr<SdlRenderer::Residency> owner)
        : path_(std::move(path)), file_(std::move(file)), size_(size), owner_(std::move(owner)) {}
    ~SdlTexture() override {
        if (auto owner = owner_.lock()) owner->Release(*this);
    }
    int Width() const override { return size_.width; }
    int Height() const override { return size_.height; }
    const std::string& Path() const override { return path_; }
    // The part of the picture its GPU texture holds, in picture pixels.
    const SDL_Rect& Held() const { return held_; }

private:
    friend struct SdlRenderer::Residency;
    std::string path_;
    std::vector<std::uint8_t> png_;  // empty when read from file_
    std::filesystem::path file_;
    PngSize size_;
    std::weak_ptr<SdlRenderer::Residency> owner_;
    // The decoded state belongs to the cache; it changes while the texture is drawn.
    mutable SDL_Texture* gpu_ = nullptr;
    mutable size_t bytes_ = 0;
    mutable SDL_Rect held_{};
    mutable bool failed_ = false;
    mutable uint64_t lastFrame_ = 0;
    mutable std::list<SdlTexture*>::iterator position_;
};

namespace {

// The smallest rectangle holding every pixel that is not fully transparent, and a margin of two
// around it, so that a scaled picture is filtered across its edges as it would be whole (the
// margin holds the colours BleedIntoTransparent gave). An overlay of the room covers some tenth
// of its 512 x 512: holding only this part is what lets many scenes stay decoded. One pixel for a
// picture with nothing visible.
SDL_Rect VisibleBounds(const std::uint8_t* pixels, int width, int height, int pitch) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        // From each end inwards: an opaque row costs two looks, not a whole scan.
        int first = 0;
        while (first < width && row[first * 4 + 3] == 0) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (row[last * 4 + 3] == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top == height) top = y;
        bottom = y;
    }
    if (right < 0) return {0, 0, 1, 1};
    constexpr int kMargin = 2;
    left = std::max(0, left - kMargin);
    top = std::max(0, top - kMargin);
    right = std::min(width - 1, right + kMargin);
    bottom = std::min(height - 1, bottom + kMargin);
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

SDL_Texture* SdlRenderer::Residency::Acquire(const SdlTexture& t) {
    t.lastFrame_ = frame;
    if (t.gpu_) {
        order.splice(order.begin(), order, t.position_);
        return t.gpu_;
    }
    if (t.failed_) return nullptr;
    SDL_RWops* rw = t.file_.empty() ? SDL_RWFromConstMem(t.png_.data(), static_cast<int>(t.png_.size()))
                                    : SDL_RWFromFile(t.file_.string().c_str(), "rb");
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    // libpng gives RGBA for most pictures: converting those would only copy them. (An opaque
    // picture is converted too: a texture of another format is converted again at every draw.)
    SDL_Surface* surface = loaded && loaded->format->format != SDL_PIXELFORMAT_RGBA32
                               ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)
                               : loaded;
    if (loaded && surface != loaded) SDL_FreeSurface(loaded);
    SDL_Texture* gpu = nullptr;
    SDL_Rect held{};
    if (surface && SDL_LockSurface(surface) == 0) {
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        held = VisibleBounds(pixels, surface->w, surface->h, surface->pitch);
        auto* visible = pixels + static_cast<ptrdiff_t>(held.y) * surface->pitch + held.x * 4;
        // Outside the held part every pixel is transparent and stays unread.
        BleedIntoTransparent(visible, held.w, held.h, surface->pitch);
        // A view of the visible part, not a copy: the texture is made straight from it.
        SDL_Surface* part =
            SDL_CreateRGBSurfaceWithFormatFrom(visible, held.w, held.h, 32, surface->pitch, SDL_PIXELFORMAT_RGBA32);
        if (part) {
            gpu = SDL_CreateTextureFromSurface(renderer, part);
            SDL_FreeSurface(part);
        }
        SDL_UnlockSurface(surface);
    }
    if (!gpu) {
        t.failed_ = true;
        Logger::LogErrorFormat("picture '{0}' cannot be drawn: {1}", t.path_, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    t.held_ = held;
    t.bytes_ = static_cast<size_t>(held.w) * static_cast<size_t>(held.h) * 4;
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    t.gpu_ = gpu;
    order.push_front(const_cast<SdlTexture*>(&t));
    t.position_ = order.begin();
    bytes += t.bytes_;
    ++stats->picturesDecoded;
    Trim();
    stats->pictureBytes = bytes;
    return gpu;
}

void SdlRenderer::Residency::Release(const SdlTexture& t) {
    if (!t.gpu_) return;
    SDL_DestroyTexture(t.gpu_);
    t.gpu_ = nullptr;
    bytes -= t.bytes_;
    order.erase(t.position_);
    stats->pictureBytes = bytes;
}

void SdlRenderer::Residency::Trim() {
    // Pictures of the frame being drawn stay, even over the budget: evicting them would only
    // decode them again next frame.
    while (bytes > budget && !order.empty() && order.back()->lastFrame_ != frame) {
        Release(*order.back());
        ++stats->picturesEvicted;
    }
}

void SdlRenderer::Residency::ReleaseAll() {
    while (!order.empty()) Release(*order.front());
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts, SdlRendererOptions options)
    : renderer_(renderer), fonts_(fonts), options_(options), residency_(std::make_shared<Residency>()) {
    if (!renderer_) throw std::invalid_argument("SdlRenderer needs an SDL renderer");
    residency_->renderer = renderer_;
    residency_->budget = options_.textureBudgetBytes;
    residency_->stats = &stats_;
}

SdlRenderer::~SdlRenderer() {
    DropLines();
    residency_->ReleaseAll();
}

std::shared_ptr<ITexture> SdlRenderer::CreateTexture(std::string path, std::vector<std::uint8_t> png) {
    const auto size = ReadPngSize(png);
    if (!size) throw std::runtime_error("texture '" + path + "' is not a PNG picture");
    return std::make_shared<SdlTexture>(std::move(path), std::move(png), *size, residency_);
}

std::shared_ptr<ITexture> SdlRenderer::CreateTextureFromFile(std::string path, const std::filesystem::path& file) {
    const auto size = ReadPngFileSize(file);
    if (!size) throw std::runtime_error("texture '" + path + "' is not a PNG picture");
    return std::make_shared<SdlTexture>(std::move(path), file, *size, residency_);
}

PixelSize SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlRenderer::BeginFrame(const Color& clear) {
    if (inFrame_) throw std::logic_error("BeginFrame called twice without EndFrame");
    inFrame_ = true;
    ++residency_->frame;
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::FillRect(const DrawQuad& quad, const Color& color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    if (quad.rotation == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect r = Snap({quad.rect.x, quad.rect.y, quad.rect.width, quad.rect.height});
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const auto p = Corners(quad);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{p[static_cast<size_t>(i)], c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawTexture(const ITexture& texture, const DrawQuad& quad, const Color& tint) {
    Blit(texture, nullptr, quad, tint);
}

void SdlRenderer::DrawTextureRegion(const ITexture& texture, const PixelRect& source, const DrawQuad& quad,
                                    const Color& tint) {
    Blit(texture, &source, quad, tint);
}

void SdlRenderer::Blit(const ITexture& texture, const PixelRect* source, const DrawQuad& quad, const Color& tint) {
    const auto* own = dynamic_cast<const SdlTexture*>(&texture);
    if (!own) return;
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0 || quad.rect.width == 0 || quad.rect.height == 0) return;
    SDL_Texture* gpu = residency_->Acquire(*own);
    if (!gpu) return;
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    // A mirrored view comes as a negative size; SDL wants a positive one and a flip.
    SDL_FRect dst{quad.rect.x, quad.rect.y, quad.rect.width, quad.rect.height};
    int flip = SDL_FLIP_NONE;
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_Rect src{0, 0, own->Width(), own->Height()};
    if (source) {
        src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
               static_cast<int>(std::lround(source->width)), static_cast<int>(std::lround(source->height))};
        if (src.w <= 0 || src.h <= 0) return;
    }
    // The texture holds only the visible part of the picture: draw the part of `src` it holds,
    // where that part falls in `dst` (mirrored with the picture when flipped).
    SDL_Rect part{};
    if (!SDL_IntersectRect(&src, &own->Held(), &part)) return;
    const float sx = dst.w / static_cast<float>(src.w), sy = dst.h / static_cast<float>(src.h);
    const float left = static_cast<float>(part.x - src.x) * sx;
    const float right = static_cast<float>(src.x + src.w - part.x - part.w) * sx;
    const float top = static_cast<float>(part.y - src.y) * sy;
    const float bottom = static_cast<float>(src.y + src.h - part.y - part.h) * sy;
    const SDL_FRect shown{dst.x + ((flip & SDL_FLIP_HORIZONTAL) ? right : left),
                          dst.y + ((flip & SDL_FLIP_VERTICAL) ? bottom : top), static_cast<float>(part.w) * sx,
                          static_cast<float>(part.h) * sy};
    const SDL_Rect texels{part.x - own->Held().x, part.y - own->Held().y, part.w, part.h};
    // The same turning point, seen from the part's corner.
    const SDL_FPoint pivot{quad.rect.x + quad.pivot.x - shown.x, quad.rect.y + quad.pivot.y - shown.y};
    if (quad.rotation == 0 && flip == SDL_FLIP_NONE) {
        const SDL_FRect snapped = Snap(shown);
        SDL_RenderCopyF(renderer_, gpu, &texels, &snapped);
    } else {
        SDL_RenderCopyExF(renderer_, gpu, &texels, &shown, quad.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
    }
}

const SdlRenderer::Line* SdlRenderer::FindLine(const TextRun& run, int pixelSize) {
    std::string key(run.font);
    key.push_back('\0');
    key += std::to_string(pixelSize);
    key.push_back('\0');
    key.append(run.text);
    if (auto it = lines_.find(key); it != lines_.end()) {
        lineOrder_.splice(lineOrder_.begin(), lineOrder_, it->second.lru);
        ++stats_.linesReused;
        return &it->second;
    }
    Line line;
    if (TTF_Font* font = fonts_.Get(run.font, pixelSize)) {
        const std::string text(run.text);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            line.texture = SDL_CreateTextureFromSurface(renderer_, s);
            line.width = s->w;
            line.height = s->h;
            SDL_FreeSurface(s);
            if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        }
        // A line SDL_ttf refuses (only blanks, say) is kept empty, so it is not tried every frame.
    }
    ++stats_.linesRendered;
    lineOrder_.push_front(key);
    line.lru = lineOrder_.begin();
    stats_.textBytes += static_cast<size_t>(line.width) * static_cast<size_t>(line.height) * 4;
    auto& stored = lines_.emplace(std::move(key), line).first->second;
    while (stats_.textBytes > options_.textBudgetBytes && lineOrder_.size() > 1) {
        auto victim = lines_.find(lineOrder_.back());
        stats_.textBytes -= static_cast<size_t>(victim->second.width) * static_cast<size_t>(victim->second.height) * 4;
        if (victim->second.texture) SDL_DestroyTexture(victim->second.texture);
        lines_.erase(victim);
        lineOrder_.pop_back();
    }
    return &stored;
}

void SdlRenderer::DrawText(const TextRun& run, const DrawQuad& quad, const Color& color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0 || run.text.empty() || !(run.size > 0)) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(run.size)), 1, SdlFonts::kMaxPixelSize);
    const Line* line = FindLine(run, pixelSize);
    if (!line || !line->texture) return;
    SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line->texture, c.a);
    // The rendered line starts where the layout's box starts, centred on its height. Rendered at
    // its own pixel size it may come out a pixel or two wider or narrower than measured; keeping
    // the start fixed keeps the lines of a left-aligned text flush.
    const float w = static_cast<float>(line->width), h = static_cast<float>(line->height);
    const SDL_FRect dst{quad.rect.x, quad.rect.y + (quad.rect.height - h) / 2, w, h};
    const SDL_FPoint pivot{quad.rect.x + quad.pivot.x - dst.x, quad.rect.y + quad.pivot.y - dst.y};
    if (quad.rotation == 0) {
        const SDL_FRect snapped = Snap(dst);
        SDL_RenderCopyF(renderer_, line->texture, nullptr, &snapped);
    } else {
        SDL_RenderCopyExF(renderer_, line->texture, nullptr, &dst, quad.rotation, &pivot, SDL_FLIP_NONE);
    }
}

void SdlRenderer::EndFrame() {
    if (!inFrame_) throw std::logic_error("EndFrame called without BeginFrame");
    inFrame_ = false;
    if (captureFile_) {
        captureResult_ = Capture(*captureFile_).value_or("");
        captureFile_.reset();
    }
    SDL_RenderPresent(renderer_);
    ++stats_.frames;
    if (stats_.picturesEvicted != evictedAtLastTrim_) {
        evictedAtLastTrim_ = stats_.picturesEvicted;
        ReturnFreedMemory();
    }
}

void SdlRenderer::ReturnFreedMemory() {
#if defined(__GLIBC__)
    // A decoded picture is a megabyte; once one has been freed, glibc serves the next from its
    // heap instead of a mapping of its own, and the holes evicted pictures leave stay with the
    // program. Trimming after a frame that evicted hands the free pages back; it costs well under
    // a millisecond and happens only when the scene changes.
    malloc_trim(0);
#endif
}

void SdlRenderer::CaptureNextFrame(std::string file) {
    captureFile_ = std::move(file);
    captureResult_.reset();
}

std::optional<std::string> SdlRenderer::TakeCaptureResult() {
    auto result = std::move(captureResult_);
    captureResult_.reset();
    return result;
}

namespace {

// Encodes in memory and writes with every step checked: IMG_SavePNG does not look at the result
// of closing the file, so a full disk would leave a cut picture and report success.
std::optional<std::string> WritePng(SDL_Surface* shot, const std::string& file) {
    const size_t raw = static_cast<size_t>(shot->pitch) * static_cast<size_t>(shot->h);
    std::vector<std::uint8_t> png(raw + raw / 8 + static_cast<size_t>(shot->h) + 4096);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const int rc = rw ? IMG_SavePNG_RW(shot, rw, 0) : -1;
    const Sint64 written = rw ? SDL_RWtell(rw) : -1;
    if (rw) SDL_RWclose(rw);
    if (rc != 0 || written <= 0) return "cannot encode the screenshot " + file + ": " + IMG_GetError();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return "cannot write the screenshot " + file + ": " + std::strerror(errno);
    const bool wrote = std::fwrite(png.data(), 1, static_cast<size_t>(written), out) == static_cast<size_t>(written);
    const int savedErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (wrote && closed) return std::nullopt;
    const std::string why = std::strerror(wrote ? errno : savedErrno);
    std::remove(file.c_str());
    return "cannot write the screenshot " + file + ": " + why;
}

}  // namespace

std::optional<std::string> SdlRenderer::Capture(const std::string& file) {
    const PixelSize size = OutputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) return std::string("cannot capture the screen: ") + SDL_GetError();
    std::optional<std::string> error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0)
        error = std::string("cannot read the screen: ") + SDL_GetError();
    else
        error = WritePng(shot, file);
    SDL_FreeSurface(shot);
    return error;
}

void SdlRenderer::DropLines() {
    for (auto& [key, line] : lines_)
        if (line.texture) SDL_DestroyTexture(line.texture);
    lines_.clear();
    lineOrder_.clear();
    stats_.textBytes = 0;
}

void SdlRenderer::ForgetGpuResources() {
    DropLines();
    residency_->ReleaseAll();
}

}  // namespace larkspur
