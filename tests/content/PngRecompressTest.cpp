/*
 * Checks that recompressing a PNG leaves its pixels and colour type alone and stores it at the
 * highest zlib level. A drawn picture is written with libpng, passed through cook::RecompressPng
 * and read back for comparison, once with alpha and once without. The compression level is taken
 * straight from the file's bytes, since decoded pixels say nothing about it. The same probe then
 * runs over the cooked textures, so that test needs the assets to be cooked first.
 */
#include <png.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/cook/AssetFiles.h"
#include "tools/cook/PngRecompress.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;

const fs::path kAssetDir = LARKSPUR_ASSET_DIR;

// Rows from top to bottom without padding, four bytes a pixel, even for a picture that is saved
// without alpha.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Without alpha, three of every four bytes are copied, so the 96 x 64 drawing shrinks from 24576
// bytes to 18432. The ASSERT leaves only this helper; the calling test runs on after a failure.
void Write(const fs::path& file, const Picture& p, bool alpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels;
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        pixels.insert(pixels.end(), p.rgba.begin() + static_cast<ptrdiff_t>(i),
                      p.rgba.begin() + static_cast<ptrdiff_t>(i + (alpha ? 4 : 3)));
    ASSERT_NE(png_image_write_to_file(&image, file.string().c_str(), 0, pixels.data(), 0, nullptr), 0)
        << image.message;
}

// Asks for RGBA whatever the file holds. libpng fills in alpha 255 for an RGB file, which is what
// the opaque drawing has, so one comparison serves both cases.
Picture Read(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture p;
    if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) {
        ADD_FAILURE() << file << ": " << image.message;
        return p;
    }
    image.format = PNG_FORMAT_RGBA;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    // The size macro reads the format and dimensions, so the format must be set before this.
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) == 0) ADD_FAILURE() << image.message;
    return p;
}

// FLEVEL of the first IDAT's zlib header: 3 is the highest compression.
int ZlibLevel(const fs::path& file) {
    const auto b = cook::ReadBytes(file);
    auto be32 = [&](size_t at) {
        return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
    };
    // Chunks start after the 8-byte signature; each is length, type, data and CRC, so 12 bytes
    // plus the data. A 13-byte IHDR at 8 puts the next chunk at 33. The bound keeps the read of at
    // + 9 inside the file.
    for (size_t at = 8; at + 10 <= b.size(); at += 12 + be32(at))
        if (std::string(b.begin() + static_cast<ptrdiff_t>(at + 4), b.begin() + static_cast<ptrdiff_t>(at + 8)) ==
            "IDAT")
            return b[at + 9] >> 6;
    // No IDAT found; -1 can never equal a real level, which is 0 to 3.
    return -1;
}

// Flat areas, a repeated pattern and soft edges, like the room's art.
Picture Drawing(bool withHoles) {
    Picture p{96, 64, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const bool dot = (x / 6 + y / 6) % 2 == 0;
            // With holes, columns 0 to 19 are fully transparent, 20 to 23 step through 60, 120,
            // 180 and 240, and the rest is opaque. The transparent pixels keep their colours, so
            // losing those would show as a changed pixel.
            const uint8_t alpha = withHoles && x < 20 ? 0 : withHoles && x < 24 ? uint8_t(60 * (x - 19)) : 255;
            p.rgba.insert(p.rgba.end(), {uint8_t(dot ? 240 : 200), uint8_t(y * 3), uint8_t(x * 2), alpha});
        }
    return p;
}

class PngRecompressTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder,
        // which TearDown deletes whole.
        folder_ = fs::temp_directory_path() / ("larkspur-png-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_P(PngRecompressTest, KeepsEveryPixelAndTheColourTypeAtTheHighestCompression) {
    const bool alpha = GetParam();
    const Picture drawn = Drawing(alpha);
    Write(folder_ / "in.png", drawn, alpha);
    cook::RecompressPng(folder_ / "in.png", folder_ / "out.png");

    const Picture back = Read(folder_ / "out.png");
    EXPECT_EQ(back.width, drawn.width);
    EXPECT_EQ(back.height, drawn.height);
    EXPECT_TRUE(back.rgba == drawn.rgba) << "the pixels changed";
    // In PNG, 6 is RGB with alpha and 2 is plain RGB. The pixel check alone would miss an opaque
    // picture stored with a needless alpha channel.
    EXPECT_EQ(cook::ReadPngInfo(folder_ / "out.png").colorType, alpha ? 6 : 2);
    EXPECT_EQ(ZlibLevel(folder_ / "out.png"), 3);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngRecompressTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "WithAlpha" : "Opaque"); });

// TEST_F runs this once without a parameter, so GetParam must not be called here.
TEST_F(PngRecompressTest, AFileThatIsNoPictureIsNamedInTheError) {
    {
        // A correct PNG signature followed by text, so looking at the first eight bytes is not
        // enough to refuse it. The temporary stream closes at the semicolon, before the file is
        // read.
        std::ofstream(folder_ / "broken.png") << "\x89PNG\r\n\x1a\nnot really";
    }
    for (const auto& name : {"broken.png", "missing.png"}) {
        try {
            cook::RecompressPng(folder_ / name, folder_ / "out.png");
            ADD_FAILURE() << name << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(CookedPictures, AreStoredAtTheHighestCompression) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssetDir / "Textures")) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        EXPECT_EQ(ZlibLevel(entry.path()), 3) << entry.path() << " did not go through the cook's recompression";
    }
    // An empty or half-filled texture folder would otherwise pass.
    EXPECT_GT(pictures, 100);
}

}  // namespace
}  // namespace larkspur
