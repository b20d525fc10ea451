/*
 * Checks a PNG's signature and first chunk header, then takes the width and height that follow.
 * The file variant loads just those 24 bytes and hands them to the same check.
 */
#include "platform/files/PngInfo.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace larkspur {

namespace {
// The caller must ensure that four bytes exist from `at`. Widening before the shift keeps a high
// first byte out of the sign bit of int. Bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian32(std::span<const std::uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}
}  // namespace

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // signature, IHDR length and type, width, height
    if (bytes.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    if (BigEndian32(bytes, 8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return std::nullopt;
    const uint32_t width = BigEndian32(bytes, 16);
    const uint32_t height = BigEndian32(bytes, 20);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PngSize> ReadPngFileSize(const std::filesystem::path& file) {
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // Only the bytes really read are passed on, so a short or unopened file fails the length
    // check.
    return ReadPngSize(std::span(head.data(), static_cast<size_t>(in.gcount())));
}

}  // namespace larkspur
