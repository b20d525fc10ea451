// PNG pictures as plain pixels, for checking what was drawn (screenshots, tests, tools).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace larkspur {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel: R, G, B, A

    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);
};

// Nothing when the bytes or the file are no PNG picture SDL_image can read.
std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes);
std::optional<RgbaImage> ReadPngFile(const std::filesystem::path& file);
// Throws std::runtime_error when SDL_image cannot write it.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

// Gives every fully transparent pixel that touches a visible one the colour of its visible neighbours
// (alpha stays 0). A scaled picture is filtered across its edges, and the black that PNG keeps under
// transparency would otherwise show as a dark seam round every overlay and cut-out. Rows of `pitch`
// bytes, 4 bytes a pixel, alpha last.
void BleedIntoTransparent(std::uint8_t* pixels, int width, int height, int pitch);

}  // namespace larkspur
