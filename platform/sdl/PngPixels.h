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

}  // namespace larkspur
