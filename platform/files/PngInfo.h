// The size of a PNG picture, read from its header without decoding it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace larkspur {

struct PngSize {
    int width = 0;
    int height = 0;
};

// Nothing when the bytes do not start with a PNG signature and a sane IHDR chunk.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes);
// The same from the first bytes of `file`; nothing too when it cannot be read.
std::optional<PngSize> ReadPngFileSize(const std::filesystem::path& file);

}  // namespace larkspur
