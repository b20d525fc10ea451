/*
 * Checks how asset paths become bytes, picture sizes and textures, using a folder of small fixture
 * files. A loader over that folder is made anew for each test; the PNG tests feed its bytes to the
 * size reader, and the cache test puts a texture cache and headless renderer on top. Much of the
 * checking is about failures: which error comes out, and whether its text names the asset.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/files/FileAssetLoader.h"
#include "platform/files/PngInfo.h"
#include "shell/view/TextureCache.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::HasSubstr;

class AssetsTest : public ::testing::Test {
protected:
    FileAssetLoader loader{FixtureFolder()};
};

TEST_F(AssetsTest, TheKindPicksTheCookedFile) {
    // The fixtures' contents tell which file was opened: the same kind yields wav bytes for one
    // path and ogg bytes for the other.
    EXPECT_EQ(loader.Read("Audios/Both", AssetKind::AudioClip), (std::vector<std::uint8_t>{'w', 'a', 'v', '\n'}));
    EXPECT_EQ(loader.Read("Audios/OnlyOgg", AssetKind::AudioClip), (std::vector<std::uint8_t>{'o', 'g', 'g', '\n'}));
    EXPECT_TRUE(loader.Exists("Prefabs/Pages/TitlePage", AssetKind::ViewTemplate));
    EXPECT_TRUE(loader.Exists("Fonts/Placeholder", AssetKind::Font));
    EXPECT_FALSE(loader.Exists("Prefabs/Pages/TitlePage", AssetKind::Texture));  // no TitlePage.png
}

TEST_F(AssetsTest, AMissingAssetNamesItsPathKindAndFolder) {
    try {
        loader.Read("Textures/Items/Coin", AssetKind::Texture);
        // Reached only if Read did not throw; without it, a missing error would let the test pass
        // unnoticed.
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("texture 'Textures/Items/Coin'"));
        EXPECT_THAT(e.what(), HasSubstr(FixtureFolder().string()));
        EXPECT_THAT(e.what(), HasSubstr("Textures/Items/Coin.png"));
    }
}

TEST_F(AssetsTest, PathsThatCouldLeaveTheFolderAreRefused) {
    // Refusal goes by the form of the path, not by where it ends up: "Audios/../Audios/Both" would
    // lead back to a clip the loader can read. Exists answers false where Read throws.
    for (const char* path : {"../fixtures/Audios/Both", "Audios/../Audios/Both", "/etc/passwd", "Audios\\Both",
                             "Audios//Both", "./Audios/Both", "", "C:/Audios/Both", "Audios/Both/"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(loader.Exists(path, AssetKind::AudioClip));
        try {
            loader.Read(path, AssetKind::AudioClip);
            FAIL();
        } catch (const AssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr("refused"));
            EXPECT_THAT(e.what(), HasSubstr("'" + std::string(path) + "'"));
        }
    }
}

TEST_F(AssetsTest, APictureKnowsItsSizeFromItsHeader) {
    const auto bytes = loader.Read("Textures/Wide", AssetKind::Texture);
    auto size = ReadPngSize(bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 40);
    EXPECT_EQ(size->height, 20);

    auto truncated = bytes;
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, so 20 bytes hold the
    // width but no height.
    truncated.resize(20);
    EXPECT_FALSE(ReadPngSize(truncated));
    auto zeroWidth = bytes;
    zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
    EXPECT_FALSE(ReadPngSize(zeroWidth));
    EXPECT_FALSE(ReadPngSize(loader.Read("Textures/Broken", AssetKind::Texture)));
}

TEST_F(AssetsTest, TheTextureCacheLoadsEachPictureOnce) {
    HeadlessRenderer renderer;
    TextureCache cache(loader, renderer);
    auto a = cache.Get("Textures/Wide");
    // The same handle must come back, and the renderer's count shows that no second texture was
    // made.
    EXPECT_EQ(cache.Get("Textures/Wide"), a);
    EXPECT_EQ(renderer.TexturesCreated(), 1);
    EXPECT_EQ(a->Width(), 40);
    EXPECT_EQ(a->Path(), "Textures/Wide");
    try {
        // This picture can be read as a file but has no valid size, so the cache itself must name
        // the path; a file that isn't there gives the loader's AssetError instead.
        cache.Get("Textures/Broken");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Textures/Broken"));
    }
    EXPECT_THROW(cache.Get("Textures/Nope"), AssetError);
}

}  // namespace
}  // namespace larkspur::testing
