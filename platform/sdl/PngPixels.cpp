/*
 * Converts between PNG data and tightly packed RGBA rows, with SDL surfaces in between. Both
 * readers hand their surface to one helper, which frees it and turns any failure into an empty
 * optional, while encoding reports failure by throwing. The colour bleed stands apart: it works in
 * place on a caller's raw buffer with its own pitch.
 */
#include "platform/sdl/PngPixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace larkspur {

namespace {
// Takes over `loaded` and frees it on every path. Null means a failed load, so callers can pass
// the loader's result on unchecked.
std::optional<RgbaImage> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    // RGBA32 names a byte order, so R, G, B, A lie in that order in memory on little- and
    // big-endian machines alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than w * 4, while `pixels` has no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
}  // namespace

RgbaImage::Pixel RgbaImage::At(int x, int y) const {
    // Each coordinate is checked by itself: x == width would otherwise quietly land on the first
    // pixel of the next row.
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the picture");
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void RgbaImage::Set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the picture");
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    pixels[i] = p.r;
    pixels[i + 1] = p.g;
    pixels[i + 2] = p.b;
    pixels[i + 3] = p.a;
}

void BleedIntoTransparent(std::uint8_t* pixels, int width, int height, int pitch) {
    auto at = [&](int x, int y) { return pixels + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(x) * 4; };
    // Only transparent pixels are written and only visible ones are read, so one pass in place is exact.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = at(x, y);
            if (p[3] != 0) continue;
            unsigned r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const std::uint8_t* n = at(nx, ny);
                    // Weighted by alpha, so faint neighbours count for little: red 200 at alpha
                    // 255 and red 100 at alpha 51 give (51000 + 5100) / 306 = 183.
                    r += n[0] * n[3];
                    g += n[1] * n[3];
                    b += n[2] * n[3];
                    weight += n[3];
                }
            // With no visible neighbour the pixel keeps its colour, so the bleed reaches one pixel
            // far and the division never meets zero.
            if (weight == 0) continue;
            p[0] = static_cast<std::uint8_t>(r / weight);
            p[1] = static_cast<std::uint8_t>(g / weight);
            p[2] = static_cast<std::uint8_t>(b / weight);
        }
}

std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr);
}

std::optional<RgbaImage> ReadPngFile(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    return FromSurface(rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr);
}

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    // The surface borrows the image's memory without a copy, so `image` must stay alive until the
    // surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    // Room for the worst case: PNG never grows the raw rows by more than a few percent.
    const size_t raw = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    // A 100 x 100 picture gets 40000 + 5000 + 100 + 4096 = 49196 bytes.
    std::vector<std::uint8_t> out(raw + raw / 8 + static_cast<size_t>(image.height) + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 keeps `rw` open after saving, because its position is then the length of the PNG and
    // must be read before closing.
    int rc = rw ? IMG_SavePNG_RW(s, rw, 0) : -1;
    const Sint64 written = rw ? SDL_RWtell(rw) : -1;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || written <= 0) throw std::runtime_error(std::string("cannot encode the picture: ") + IMG_GetError());
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace larkspur
