// The room is complete: every picture the provider loads for the room is cooked where the game looks for
// it, at the size it is drawn at, and has something drawn on it (not an Empty stand-in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/ResourceProvider.h"
#include "core/Enums.h"
#include "platform/sdl/PngPixels.h"
#include "shell/game/GameResources.h"
#include "shell/widgets/ItemButton.h"
#include "tools/cook/AssetFiles.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using cook::PixelSize;

struct RoomPicture {
    std::string path;
    PixelSize size;
    bool mayBeBlank = false;  // overlays are mostly transparent by design
};

// Everything ResourceProvider loads for the room, by the paths it loads them under.
std::vector<RoomPicture> AllRoomPictures() {
    std::vector<RoomPicture> pictures;
    for (int32_t i = 0; i < EnumCount<StateImage>(); ++i) {
        const auto image = static_cast<StateImage>(i);
        if (image == StateImage::Empty) continue;  // interface art, checked with it
        const std::string path = ResourceProvider::StateImagePath(image);
        pictures.push_back({path, {512, 512}, path.starts_with("Textures/SubImages/")});
    }
    for (int32_t i = 1; i < EnumCount<HintImage>(); ++i)
        pictures.push_back({HintImagePath(static_cast<HintImage>(i)), {512, 512}});
    for (int32_t i = 1; i < EnumCount<Item>(); ++i)
        pictures.push_back({ItemButton::PicturePath(static_cast<Item>(i)), {256, 256}});
    return pictures;
}

// Why a picture looks undrawn, or "" when something is on it.
std::string Blankness(const RgbaImage& image) {
    bool anyVisible = false;
    bool oneColour = true;
    const RgbaImage::Pixel first = image.At(0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const RgbaImage::Pixel p = image.At(x, y);
            anyVisible = anyVisible || p.a != 0;
            oneColour = oneColour && p == first;
        }
    if (!anyVisible) return "fully transparent";
    if (oneColour) return "one flat colour";
    return "";
}

TEST(RoomPictures, EveryPictureTheGameLoadsIsCookedAtItsDrawnSize) {
    const auto pictures = AllRoomPictures();
    std::string missing;
    size_t missingCount = 0;
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.path);
        const auto file = cook::FindCooked(LARKSPUR_ASSET_DIR, picture.path);
        if (!file) {
            missing += picture.path + "\n";
            ++missingCount;
            continue;
        }
        EXPECT_EQ(file->extension(), ".png");
        EXPECT_EQ(cook::ReadPngInfo(*file).size, picture.size);
    }
    EXPECT_EQ(missingCount, 0u) << missingCount << " of " << pictures.size()
                                << " room pictures are not cooked (no source under content/room?):\n"
                                << missing;
}

TEST(RoomPictures, BasePicturesItemsAndHintsHaveSomethingDrawnOnThem) {
    for (const auto& picture : AllRoomPictures()) {
        if (picture.mayBeBlank) continue;
        SCOPED_TRACE(picture.path);
        const auto file = cook::FindCooked(LARKSPUR_ASSET_DIR, picture.path);
        if (!file) continue;  // reported above
        const auto image = ReadPngFile(*file);
        ASSERT_TRUE(image) << "not a readable PNG";
        EXPECT_EQ(Blankness(*image), "");
    }
}

TEST(RoomPictureCheck, TellsBlankPicturesFromDrawnOnes) {
    struct Case {
        const char* what;
        std::vector<RgbaImage::Pixel> pixels;  // a 2 x 2 picture
        const char* expected;
    };
    const RgbaImage::Pixel clear{}, cream{247, 237, 220, 255}, walnut{123, 83, 53, 255};
    const Case cases[] = {
        {"nothing drawn", {clear, clear, clear, clear}, "fully transparent"},
        {"invisible colours are still nothing", {clear, {255, 0, 0, 0}, clear, clear}, "fully transparent"},
        {"a plain fill", {cream, cream, cream, cream}, "one flat colour"},
        {"a wall and a shelf", {cream, cream, walnut, walnut}, ""},
        {"one shape on a transparent item", {clear, walnut, clear, clear}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RgbaImage image{2, 2, std::vector<std::uint8_t>(16)};
        for (int i = 0; i < 4; ++i) image.Set(i % 2, i / 2, c.pixels[static_cast<size_t>(i)]);
        EXPECT_EQ(Blankness(image), c.expected);
    }
}

}  // namespace
}  // namespace larkspur
