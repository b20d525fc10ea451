// The SDL backend on SDL's dummy drivers: a software renderer drawing into memory, the real
// fonts and sounds of the cooked assets.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/Logger.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/sdl/PngPixels.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSystemServices.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using Pixel = RgbaImage::Pixel;
// Also the default face of the fixture, used where a font name is empty.
constexpr const char* kEnglishFont = "Fonts/Antonio-Regular";
constexpr const char* kJapaneseFont = "Fonts/cinecaption2.28";

// Four bytes to a pixel, so 4 x 4 takes 64. The size is multiplied as int before the cast, which
// is ample for the pictures made here.
RgbaImage Solid(int w, int h, Pixel p) {
    RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.Set(x, y, p);
    return image;
}

// Allows for rounding in blending: half of 255 is 127.5 and may come out as 127 or 128. Alpha is
// not compared.
bool Near(Pixel a, Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Pixel p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// Sets up the whole drawing chain without a visible window: runtime, screen, assets, fonts, and
// the renderer on top. Tests make textures with Picture, draw them through Frame and check single
// pixels or the renderer's counters. The order of the members matters, as each builds on those
// before it and they are destroyed in reverse.
class SdlBackendTest : public ::testing::Test {
protected:
    // The renderer is made in the body, when the screen and the fonts it refers to exist. The
    // options let a derived fixture choose a smaller budget.
    explicit SdlBackendTest(SdlRendererOptions options = {}) {
        renderer = std::make_unique<SdlRenderer>(screen.Renderer(), fonts, options);
    }

    // Draws one frame and returns it as pixels.
    template <typename F>
    RgbaImage Frame(F&& draw, Color clear = {0, 0, 0, 1}) {
        const auto file = dir.Path() / "frame.png";
        // Asked for before the frame begins; the file is written by the time EndFrame has
        // returned, and the pixels are read back from it.
        renderer->CaptureNextFrame(file.string());
        renderer->BeginFrame(clear);
        draw(*renderer);
        renderer->EndFrame();
        // An empty text means the capture worked; a failed one carries a message. Taking the
        // result also clears it for the next frame.
        EXPECT_EQ(renderer->TakeCaptureResult(), std::optional<std::string>(""));
        auto image = ReadPngFile(file);
        EXPECT_TRUE(image.has_value());
        // A file that could not be read has failed the test by now, and the empty picture only
        // gives the function something to return.
        return image.value_or(RgbaImage{});
    }

    // The pixels are encoded as PNG first, so a texture here is decoded by the renderer just as a
    // picture from the assets would be.
    std::shared_ptr<ITexture> Picture(const std::string& path, const RgbaImage& image) {
        return renderer->CreateTexture(path, EncodePng(image));
    }

    // The pivot counts from the quad's own corner. For 80 x 160 it is {40, 80}, so a rotation
    // turns the quad about its middle.
    static DrawQuad Quad(float x, float y, float w, float h, float rotation = 0) {
        return DrawQuad{{x, y, w, h}, rotation, {w / 2, h / 2}};
    }

    testing::TempDir dir;
    // First of the SDL members, so it is started before the screen and the fonts and shut down
    // after them. The second value asks for sound, which the drawing tests do without.
    SdlRuntime runtime{{true, false}};
    // Asks for 64 x 64 and gets 160 x 160, the smallest size; the coordinates in the tests below
    // count on that.
    SdlScreen screen{{{64, 64}, false, true}};
    FileAssetLoader assets{LARKSPUR_ASSET_DIR};
    SdlFonts fonts{assets, kEnglishFont};
    // Last, so it goes before the fonts and the screen it draws with.
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlBackendTest, OffscreenOutputHasTheAskedSize) {
    EXPECT_EQ(screen.OutputSize(), (PixelSize{160, 160}));  // the smallest screen there is
    EXPECT_EQ(renderer->OutputSize(), screen.OutputSize());
    // Offscreen, window and output pixels are the same, so the point comes back unchanged.
    EXPECT_EQ(screen.WindowToOutput(10, 20), (PixelPoint{10, 20}));
    // Fractions of the output: 0.5 × 160 = 80 and 0.25 × 160 = 40.
    EXPECT_EQ(screen.NormalizedToOutput(0.5f, 0.25f), (PixelPoint{80, 40}));
}

TEST_F(SdlBackendTest, RectanglesBlendOverWhatIsBelow) {
    // The two rectangles make four bands: red to column 40, blue over red to 80, blue over the
    // green background to 120, then green alone. Half blue over red gives 255 × 0.5 = 128 in both
    // channels.
    const auto image = Frame([](IRenderer& r) {
        r.FillRect(Quad(0, 0, 80, 160), {1, 0, 0, 1});
        r.FillRect(Quad(40, 0, 80, 160), {0, 0, 1, 0.5f});
    }, {0, 1, 0, 1});
    EXPECT_TRUE(Near(image.At(10, 10), {255, 0, 0, 255})) << Show(image.At(10, 10));
    EXPECT_TRUE(Near(image.At(60, 10), {128, 0, 128, 255})) << Show(image.At(60, 10));
    EXPECT_TRUE(Near(image.At(100, 10), {0, 128, 128, 255})) << Show(image.At(100, 10));
    EXPECT_TRUE(Near(image.At(150, 10), {0, 255, 0, 255})) << Show(image.At(150, 10));
}

TEST_F(SdlBackendTest, TurnedShapesTurnClockwiseAboutTheirPivot) {
    // A bar across the top half, turned 90° about the picture's centre, stands on the right.
    const DrawQuad bar{{0, 60, 80, 40}, 90, {80, 20}};
    // The pivot {80, 20} from the corner (0, 60) is the point (80, 80). A clockwise quarter turn
    // takes the bar from columns 0 to 80, rows 60 to 100, to columns 60 to 100, rows 0 to 80. So
    // (80, 10) is lit and (20, 80), where the bar lay before, is black.
    const auto image = Frame([&](IRenderer& r) { r.FillRect(bar, {1, 1, 1, 1}); });
    EXPECT_TRUE(Near(image.At(80, 10), {255, 255, 255, 255})) << Show(image.At(80, 10));
    EXPECT_TRUE(Near(image.At(20, 80), {0, 0, 0, 255})) << Show(image.At(20, 80));

    // The same quad as a texture: pictures and filled shapes must turn alike, or a panel and its
    // background would come apart.
    auto tex = Picture("Textures/Test/White", Solid(8, 8, {255, 255, 255, 255}));
    const auto turned = Frame([&](IRenderer& r) { r.DrawTexture(*tex, bar, {1, 1, 1, 1}); });
    EXPECT_TRUE(Near(turned.At(80, 10), {255, 255, 255, 255})) << Show(turned.At(80, 10));
    EXPECT_TRUE(Near(turned.At(20, 80), {0, 0, 0, 255})) << Show(turned.At(20, 80));
}

TEST_F(SdlBackendTest, PicturesAreTintedAndFaded) {
    auto tex = Picture("Textures/Test/White", Solid(4, 4, {255, 255, 255, 255}));
    // The colour multiplies the picture, so white under a green of 0.5 gives 128. The alpha fades
    // it over the black background: 255 × 0.25 = 64.
    const auto image = Frame([&](IRenderer& r) {
        r.DrawTexture(*tex, Quad(0, 0, 80, 160), {1, 0.5f, 0, 1});
        r.DrawTexture(*tex, Quad(80, 0, 80, 160), {1, 1, 1, 0.25f});
    });
    EXPECT_TRUE(Near(image.At(20, 20), {255, 128, 0, 255})) << Show(image.At(20, 20));
    EXPECT_TRUE(Near(image.At(120, 20), {64, 64, 64, 255})) << Show(image.At(120, 20));
}

TEST_F(SdlBackendTest, PiecesThatMeetOffThePixelGridLeaveNoSeam) {
    // A stretched panel's rows end and start at a fraction of a pixel.
    auto tex = Picture("Textures/Test/White", Solid(4, 4, {255, 255, 255, 255}));
    // The first piece ends at 6.75 + 77.5 = 84.25, where the second begins, so both cover part of
    // row 84. Blended by the share covered, 0.25 and then 0.75, white would reach only 0.8125, a
    // grey of 207, which Near refuses.
    const auto image = Frame([&](IRenderer& r) {
        r.DrawTexture(*tex, Quad(0, 6.75f, 160, 77.5f), {});
        r.DrawTextureRegion(*tex, {0, 0, 4, 2}, Quad(0, 84.25f, 160, 30), {});
        r.FillRect(Quad(0, 120.4f, 80.6f, 20), {1, 1, 1, 1});
        r.FillRect(Quad(80.6f, 120.4f, 79.4f, 20), {1, 1, 1, 1});
    });
    // Starts and stops inside the outer edges, whose rows are covered only in part and may be
    // grey; the join at row 84 lies between.
    for (int y = 8; y < 113; ++y) EXPECT_TRUE(Near(image.At(80, y), {255, 255, 255, 255})) << "row " << y;
    for (int x = 0; x < 160; ++x) EXPECT_TRUE(Near(image.At(x, 130), {255, 255, 255, 255})) << "column " << x;
}

TEST_F(SdlBackendTest, StretchedCutOutsHaveNoDarkFringe) {
    // An overlay's edge: red on the left, transparent (black underneath, as PNG keeps it) on the right.
    RgbaImage cutOut = Solid(8, 8, {0, 0, 0, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) cutOut.Set(x, y, {255, 0, 0, 255});
    auto tex = Picture("Textures/Test/CutOut", cutOut);
    // Halfway across the edge, a filter that averaged in the hidden black would give red 128 at
    // half alpha. Over white that is about 64 + 127 = 191, a dark line well under the 250 asked
    // for.
    const auto image = Frame([&](IRenderer& r) { r.DrawTexture(*tex, Quad(0, 0, 160, 160), {}); }, {1, 1, 1, 1});
    // Over white, every pixel from the red to the white keeps full red: filtering mixes red with white only.
    for (int x = 0; x < 160; ++x) EXPECT_GE(image.At(x, 80).r, 250) << "column " << x << " " << Show(image.At(x, 80));
}

TEST(BleedIntoTransparent, ColoursOnlyTheInvisibleNeighboursOfVisiblePixels) {
    // One row: visible red, then three invisible pixels, then half-visible blue.
    std::vector<std::uint8_t> row = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 128};
    // Five pixels wide, one high, and 20 bytes to a row, four to each pixel.
    BleedIntoTransparent(row.data(), 5, 1, 20);
    // The second pixel takes the red beside it and the fourth the blue, both still with alpha 0.
    // The third has no visible neighbour and stays black, since colour taken over in this pass is
    // not handed on. Half-visible blue counts as visible.
    const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 128};
    EXPECT_EQ(row, expected);
}

TEST_F(SdlBackendTest, PicturesAreDecodedWhenFirstDrawnAndOnlyOnce) {
    auto tex = Picture("Textures/Test/Red", Solid(4, 4, {255, 0, 0, 255}));
    // Width and path are known before any decoding, as the counter below shows.
    EXPECT_EQ(tex->Width(), 4);
    EXPECT_EQ(tex->Path(), "Textures/Test/Red");
    EXPECT_EQ(renderer->Stats().picturesDecoded, 0u);
    Frame([&](IRenderer& r) { r.DrawTexture(*tex, Quad(0, 0, 10, 10), {}); });
    Frame([&](IRenderer& r) { r.DrawTexture(*tex, Quad(0, 0, 10, 10), {}); });
    EXPECT_EQ(renderer->Stats().picturesDecoded, 1u);
    // 4 x 4 pixels of four bytes are 64, counted once although two frames drew the picture.
    EXPECT_EQ(renderer->Stats().pictureBytes, 4u * 4 * 4);
}

TEST_F(SdlBackendTest, BytesThatAreNoPictureAreRefusedByName) {
    // Bytes without a picture header are refused on creation, so the error names the picture where
    // it is loaded and not at some later frame.
    try {
        renderer->CreateTexture("Textures/Broken", {1, 2, 3, 4});
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Textures/Broken"), std::string::npos);
    }
    // A header that lies about what follows: drawn as nothing, said once in the log.
    auto bytes = EncodePng(Solid(4, 4, {255, 0, 0, 255}));
    // A PNG begins with 8 bytes of signature and 25 of header, 33 in all. Forty bytes keep the
    // size readable, so the texture is created, but cut off the pixels, so decoding fails.
    bytes.resize(40);
    auto tex = renderer->CreateTexture("Textures/Truncated", bytes);
    std::vector<std::string> errors;
    // The sink writes into a local, so the previous one is put back before the first ASSERT, which
    // could leave the test early.
    auto previous = Logger::SetSink([&](Logger::Level, std::string_view m) { errors.emplace_back(m); });
    const auto image = Frame([&](IRenderer& r) {
        r.DrawTexture(*tex, Quad(0, 0, 160, 160), {});
        // Drawn a second time to show that the failure is remembered and not logged for each draw.
        r.DrawTexture(*tex, Quad(0, 0, 160, 160), {});
    });
    Logger::SetSink(previous);
    EXPECT_TRUE(Near(image.At(80, 80), {0, 0, 0, 255}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Textures/Truncated"), std::string::npos);
}

// The same fixture with a picture budget of 16 × 16 × 4 = 1024 bytes, so a second picture of that
// size already goes over it.
class SmallBudgetTest : public SdlBackendTest {
protected:
    // Room for one 16 x 16 picture.
    SmallBudgetTest() : SdlBackendTest(SdlRendererOptions{16 * 16 * 4, 1 << 20}) {}
};

TEST_F(SmallBudgetTest, TheLeastRecentlyDrawnPictureMakesRoomAndComesBackWhenNeeded) {
    auto red = Picture("Textures/Test/Red", Solid(16, 16, {255, 0, 0, 255}));
    auto blue = Picture("Textures/Test/Blue", Solid(16, 16, {0, 0, 255, 255}));
    Frame([&](IRenderer& r) { r.DrawTexture(*red, Quad(0, 0, 10, 10), {}); });
    // In a frame of its own, because pictures drawn in the current frame are not evicted.
    Frame([&](IRenderer& r) { r.DrawTexture(*blue, Quad(0, 0, 10, 10), {}); });
    EXPECT_EQ(renderer->Stats().picturesEvicted, 1u);
    EXPECT_LE(renderer->Stats().pictureBytes, 16u * 16 * 4);

    const auto image = Frame([&](IRenderer& r) { r.DrawTexture(*red, Quad(0, 0, 160, 160), {}); });
    EXPECT_TRUE(Near(image.At(80, 80), {255, 0, 0, 255})) << Show(image.At(80, 80));
    // Red, blue, and red once more: the evicted picture was decoded again from what its texture
    // still knows.
    EXPECT_EQ(renderer->Stats().picturesDecoded, 3u);
}

// An overlay is mostly transparent: only its visible part (and a margin for filtering) is held
// decoded, and it is drawn where it is in the whole picture, mirrored or cut to a region too.
TEST_F(SdlBackendTest, AMostlyTransparentPictureHoldsOnlyItsVisiblePart) {
    RgbaImage image = Solid(64, 64, {0, 0, 0, 0});
    // The red square covers columns 40 to 47 and rows 8 to 15 of the 64 x 64 picture.
    for (int y = 8; y < 16; ++y)
        for (int x = 40; x < 48; ++x) image.Set(x, y, {255, 0, 0, 255});
    auto overlay = Picture("Textures/Test/Overlay", image);
    EXPECT_EQ(overlay->Width(), 64) << "its size stays the whole picture's";
    struct Case {
        const char* what;
        std::function<void(IRenderer&)> draw;
        int redX, redY, blackX, blackY;  // a point inside the red square, one outside
    };
    // Each case maps its red point back to (44, 12) in the picture. Whole: 88 / 2 and 24 / 2.
    // Mirrored, from the right edge at 128: (128 - 40) / 2 = 44. Turned half round, (40, 104)
    // comes from (88, 24). The region is enlarged four times from column 32: 32 + 48 / 4 = 44.
    const Case cases[] = {
        {"whole", [&](IRenderer& r) { r.DrawTexture(*overlay, Quad(0, 0, 128, 128), {}); }, 88, 24, 20, 100},
        {"mirrored", [&](IRenderer& r) { r.DrawTexture(*overlay, DrawQuad{{128, 0, -128, 128}, 0, {}}, {}); }, 40, 24, 88, 24},
        {"turned half round", [&](IRenderer& r) { r.DrawTexture(*overlay, Quad(0, 0, 128, 128, 180), {}); }, 40, 104, 88, 24},
        {"a region of it",
         [&](IRenderer& r) { r.DrawTextureRegion(*overlay, {32, 0, 32, 32}, Quad(0, 0, 128, 128), {}); }, 48, 48, 110, 110},
    };
    for (const auto& c : cases) {
        const auto frame = Frame(c.draw);
        EXPECT_TRUE(Near(frame.At(c.redX, c.redY), {255, 0, 0, 255})) << c.what << ": " << Show(frame.At(c.redX, c.redY));
        EXPECT_TRUE(Near(frame.At(c.blackX, c.blackY), {0, 0, 0, 255})) << c.what << ": " << Show(frame.At(c.blackX, c.blackY));
    }
    // The square of 8 with a margin of 2 on each side is 12 x 12, 576 bytes in place of the 16384
    // of the whole picture.
    EXPECT_EQ(renderer->Stats().pictureBytes, size_t{12 * 12 * 4});
}

// A picture made from its file keeps no bytes of it: decoded again, it is read again, so what the
// file holds then is what is drawn, and a file gone by then is a picture that cannot be drawn.
TEST_F(SmallBudgetTest, APictureFromAFileIsReadAgainWhenDecodedAgain) {
    const auto file = dir.Path() / "Picture.png";
    // The stream is a temporary that closes at the end of the statement, so the new contents are
    // complete before the renderer reads the file.
    auto write = [&](Pixel p) {
        const auto png = EncodePng(Solid(16, 16, p));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    };
    write({255, 0, 0, 255});
    auto picture = renderer->CreateTextureFromFile("Textures/Test/FromFile", file);
    // The size is read when the texture is made, before anything is drawn.
    EXPECT_EQ(picture->Width(), 16);
    auto blue = Picture("Textures/Test/Blue", Solid(16, 16, {0, 0, 255, 255}));
    auto image = Frame([&](IRenderer& r) { r.DrawTexture(*picture, Quad(0, 0, 160, 160), {}); });
    EXPECT_TRUE(Near(image.At(80, 80), {255, 0, 0, 255})) << Show(image.At(80, 80));

    // Red is still held decoded at this point, so the change shows only after the eviction that
    // follows.
    write({0, 255, 0, 255});
    Frame([&](IRenderer& r) { r.DrawTexture(*blue, Quad(0, 0, 10, 10), {}); });  // evicts it
    image = Frame([&](IRenderer& r) { r.DrawTexture(*picture, Quad(0, 0, 160, 160), {}); });
    EXPECT_TRUE(Near(image.At(80, 80), {0, 255, 0, 255})) << Show(image.At(80, 80));

    std::filesystem::remove(file);
    // Evicts the picture once more; as long as it was held decoded, the missing file would not be
    // noticed.
    Frame([&](IRenderer& r) { r.DrawTexture(*blue, Quad(0, 0, 10, 10), {}); });
    std::vector<std::string> errors;
    auto previous = Logger::SetSink([&](Logger::Level, std::string_view m) { errors.emplace_back(m); });
    image = Frame([&](IRenderer& r) { r.DrawTexture(*picture, Quad(0, 0, 160, 160), {}); });
    Logger::SetSink(previous);
    EXPECT_TRUE(Near(image.At(80, 80), {0, 0, 0, 255}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Textures/Test/FromFile"), std::string::npos);

    // Making a texture from a missing file throws, whereas one that loses its file later only
    // draws nothing and logs it.
    EXPECT_THROW(renderer->CreateTextureFromFile("Textures/Test/Gone", file), std::runtime_error);
}

TEST_F(SmallBudgetTest, PicturesOfTheFrameBeingDrawnAreNotEvictedFromUnderIt) {
    auto red = Picture("Textures/Test/Red", Solid(16, 16, {255, 0, 0, 255}));
    auto blue = Picture("Textures/Test/Blue", Solid(16, 16, {0, 0, 255, 255}));
    // Red is drawn again after blue. Had blue pushed it out within the frame, this third draw
    // would decode it anew and the count would be 3, not 2. For the time being both are held, 2048
    // bytes, twice the budget.
    const auto image = Frame([&](IRenderer& r) {
        r.DrawTexture(*red, Quad(0, 0, 80, 160), {});
        r.DrawTexture(*blue, Quad(80, 0, 80, 160), {});
        r.DrawTexture(*red, Quad(0, 0, 40, 40), {});
    });
    EXPECT_EQ(renderer->Stats().picturesEvicted, 0u);
    EXPECT_EQ(renderer->Stats().picturesDecoded, 2u);
    EXPECT_TRUE(Near(image.At(100, 80), {0, 0, 255, 255}));
    // Over the budget only until the next picture comes.
    Frame([&](IRenderer& r) { r.DrawTexture(*blue, Quad(0, 0, 10, 10), {}); });
    auto green = Picture("Textures/Test/Green", Solid(16, 16, {0, 255, 0, 255}));
    Frame([&](IRenderer& r) { r.DrawTexture(*green, Quad(0, 0, 10, 10), {}); });
    // Green alone fills the budget, so red and blue must both have gone by now.
    EXPECT_LE(renderer->Stats().pictureBytes, 16u * 16 * 4);
}

TEST_F(SdlBackendTest, TheDefaultBudgetHoldsAFewScenesNotTheWholeRoom) {
    // Room pictures are 512 x 512: walking past forty of them keeps only a few scenes decoded.
    constexpr size_t kPicture = 512 * 512 * 4;
    // Keeps all forty textures alive, so decoded pictures go because of the budget and not because
    // nobody holds them.
    std::vector<std::shared_ptr<ITexture>> room;
    for (int i = 0; i < 40; ++i) {
        // The largest shade is 39 × 6 = 234, which fits the byte.
        const auto shade = static_cast<std::uint8_t>(i * 6);
        room.push_back(Picture("Textures/Test/Room" + std::to_string(i), Solid(512, 512, {shade, 0, 0, 255})));
        Frame([&](IRenderer& r) { r.DrawTexture(*room.back(), Quad(0, 0, 160, 160), {}); });
    }
    // 16 MiB, at 1 MiB a picture, is room for sixteen of the forty.
    EXPECT_LE(renderer->Stats().pictureBytes, size_t{16} << 20);
    EXPECT_GE(renderer->Stats().pictureBytes, 4 * kPicture);  // still room for a fade between scenes
    EXPECT_GT(renderer->Stats().picturesEvicted, 0u);
}

TEST_F(SdlBackendTest, TexturesMayOutliveTheRenderer) {
    auto tex = Picture("Textures/Test/Red", Solid(4, 4, {255, 0, 0, 255}));
    // Drawn once, so that the renderer holds decoded pixels for the texture when it is destroyed.
    Frame([&](IRenderer& r) { r.DrawTexture(*tex, Quad(0, 0, 10, 10), {}); });
    renderer.reset();
    // The size is kept by the texture itself and needs no renderer.
    EXPECT_EQ(tex->Width(), 4);
    tex.reset();  // must not touch the renderer that is gone
}

TEST_F(SdlBackendTest, ALineOfTextIsRenderedOnceAndDrawnFromTheCacheAfterwards) {
    const TextRun run{kEnglishFont, 40, "Larkspur"};
    const DrawQuad box = Quad(0, 50, 160, 60);
    const auto image = Frame([&](IRenderer& r) { r.DrawText(run, box, {1, 1, 1, 1}); });
    // Counts the pixels brighter than half; each comparison adds 0 or 1. The bound is low, as it
    // only has to tell text from an empty box.
    int lit = 0;
    for (int y = 50; y < 110; ++y)
        for (int x = 0; x < 160; ++x) lit += image.At(x, y).r > 128;
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(Near(image.At(80, 10), {0, 0, 0, 255}));  // nothing outside its box

    // Another colour than the first time, and still no new rendering: colour is applied when
    // drawing and is not part of what tells cached lines apart, while the size is.
    for (int i = 0; i < 5; ++i) Frame([&](IRenderer& r) { r.DrawText(run, box, {1, 0, 0, 1}); });
    EXPECT_EQ(renderer->Stats().linesRendered, 1u);
    EXPECT_EQ(renderer->Stats().linesReused, 5u);
    // Another size is another line.
    Frame([&](IRenderer& r) { r.DrawText(TextRun{kEnglishFont, 20, "Larkspur"}, box, {1, 1, 1, 1}); });
    EXPECT_EQ(renderer->Stats().linesRendered, 2u);
}

TEST_F(SdlBackendTest, JapaneseTextIsDrawnWithItsFont) {
    // The same count of bright pixels as for the Latin text, now with characters that need the
    // other font.
    const auto image = Frame([&](IRenderer& r) {
        r.DrawText(TextRun{kJapaneseFont, 40, "ねこのへや"}, Quad(0, 50, 160, 60), {1, 1, 1, 1});
    });
    int lit = 0;
    for (int y = 50; y < 110; ++y)
        for (int x = 0; x < 160; ++x) lit += image.At(x, y).r > 128;
    EXPECT_GT(lit, 100);
}

TEST_F(SdlBackendTest, DeviceResetDecodesAndRendersAgain) {
    auto tex = Picture("Textures/Test/Red", Solid(4, 4, {255, 0, 0, 255}));
    auto draw = [&](IRenderer& r) {
        r.DrawTexture(*tex, Quad(0, 0, 80, 80), {});
        r.DrawText(TextRun{kEnglishFont, 30, "Cat"}, Quad(0, 80, 160, 60), {1, 1, 1, 1});
    };
    // Fills both caches, so that there is something to forget.
    Frame(draw);
    // After this the renderer may not use what it made before, but the textures stay valid and the
    // caller need not create them again.
    renderer->ForgetGpuResources();
    const auto image = Frame(draw);
    // The counters run on over the reset: one decoding and one line before it, one of each after.
    EXPECT_EQ(renderer->Stats().picturesDecoded, 2u);
    EXPECT_EQ(renderer->Stats().linesRendered, 2u);
    EXPECT_TRUE(Near(image.At(40, 40), {255, 0, 0, 255}));
}

TEST_F(SdlBackendTest, ACaptureIntoAFolderThatIsNotThereSaysSo) {
    // Done without Frame, which expects each capture to succeed.
    renderer->CaptureNextFrame((dir.Path() / "missing" / "shot.png").string());
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->EndFrame();
    // The failure arrives as a text that names the file, not as an exception out of EndFrame.
    const auto result = renderer->TakeCaptureResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(result->find("shot.png"), std::string::npos) << *result;
    // A result is handed out once; asked again without a new capture, there is none.
    EXPECT_FALSE(renderer->TakeCaptureResult().has_value());
}

TEST_F(SdlBackendTest, TextMeasuresScaleWithTheSize) {
    SdlTextMeasurer measurer(fonts);
    const float small = measurer.Width(kEnglishFont, 32, "The cat looks around");
    const float large = measurer.Width(kEnglishFont, 64, "The cat looks around");
    EXPECT_GT(small, 100);
    // Twice the size is twice the width, to float precision, so a text measured at one size can be
    // scaled to another without being measured again.
    EXPECT_FLOAT_EQ(large, small * 2);
    // Shows that the letters are really measured: a fixed width for each character would make the
    // two equal.
    EXPECT_GT(measurer.Width(kEnglishFont, 32, "WWW"), measurer.Width(kEnglishFont, 32, "iii"));
    EXPECT_EQ(measurer.Width("", 32, "cat"), measurer.Width(kEnglishFont, 32, "cat"));  // the default font
    EXPECT_GT(measurer.LineHeight(kEnglishFont, 32), 32);
    EXPECT_GT(measurer.Width(kJapaneseFont, 32, "ねこ"), 40);
    EXPECT_EQ(measurer.Width(kEnglishFont, 32, ""), 0);
}

TEST_F(SdlBackendTest, AMissingFontStillTakesRoomAndIsReportedOnce) {
    SdlTextMeasurer measurer(fonts);
    std::vector<std::string> errors;
    auto previous = Logger::SetSink([&](Logger::Level, std::string_view m) { errors.emplace_back(m); });
    // Without a font each character is taken as half the size wide: 4 × 20 / 2 = 40, and 6 × 20 /
    // 2 = 60 below.
    EXPECT_FLOAT_EQ(measurer.Width("Fonts/Nowhere", 20, "abcd"), 40);
    EXPECT_FLOAT_EQ(measurer.Width("Fonts/Nowhere", 20, "abcdef"), 60);
    // Measurer and renderer share the same fonts object, which remembers the failure, so drawing
    // adds no second report.
    Frame([&](IRenderer& r) { r.DrawText(TextRun{"Fonts/Nowhere", 20, "abcd"}, Quad(0, 0, 100, 30), {}); });
    Logger::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Fonts/Nowhere"), std::string::npos);
}

TEST(SdlSystemServicesTest, LanguageOfALocaleTag) {
    EXPECT_EQ(LanguageOfLocale("ja-JP"), "ja");
    // The language is what stands before the first "-" or "_", in lower case; country and encoding
    // are dropped.
    EXPECT_EQ(LanguageOfLocale("EN_gb.UTF-8"), "en");
    EXPECT_EQ(LanguageOfLocale("de"), "de");
    // The plain C locale names no language, so the result is empty, as it is for an empty tag.
    EXPECT_EQ(LanguageOfLocale("C"), "");
    EXPECT_EQ(LanguageOfLocale(""), "");
}

// Runs SDL with sound, unlike the drawing fixture. The tests make their devices as locals, which
// are gone before the runtime shuts the mixer down.
class SdlAudioTest : public ::testing::Test {
protected:
    // Reads the whole file into memory, as effects need it; music can be opened by its path
    // instead.
    std::vector<uint8_t> Sound(const char* path) { return assets.Read(path, AssetKind::AudioClip); }

    SdlRuntime runtime{{true, true}};
    FileAssetLoader assets{LARKSPUR_ASSET_DIR};
};

// Walks one device through playing, muting, pausing, volume and stopping, and checks the mixer
// itself after each step, so the player's own flags cannot hide a call that never reached it.
TEST_F(SdlAudioTest, MusicPlaysOnUntilStoppedAndEffectsGoOnTop) {
    ASSERT_TRUE(runtime.HasAudio()) << runtime.AudioError();
    SdlAudioDevice device;
    auto music = device.CreatePlayer();
    auto effects = device.CreatePlayer();
    auto file = assets.FilePath("Audios/Bgm", AssetKind::AudioClip);
    ASSERT_TRUE(file);
    auto bgm = device.OpenStream("Audios/Bgm", *file);
    auto click = device.LoadClip("Audios/Common/click", Sound("Audios/Common/click"));
    ASSERT_TRUE(bgm && click);
    EXPECT_EQ(bgm->Path(), "Audios/Bgm");

    music->SetLoop(true);
    music->SetClip(bgm);
    music->Play();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music plays on the mixer's music stream, read as it plays";
    EXPECT_EQ(Mix_Playing(-1), 0) << "no channel holds it decoded";
    // Running out of channels must neither fail nor take anything from the music.
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(click);  // more than there are channels
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(effects->IsPlaying());  // one-shots are not the player's clip
    effects->Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping the effects leaves the music";

    music->SetMute(true);
    EXPECT_TRUE(music->IsMute());
    EXPECT_FALSE(effects->IsMute());
    // With -1 the mixer only reports the volume and leaves it as it is.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    music->Pause();
    // A paused player still counts as playing, so only the mixer can tell whether it is held.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    music->UnPause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    music->SetMute(false);
    music->SetVolume(0.5f);
    device.SetGlobalVolume(0.5f);
    EXPECT_FLOAT_EQ(device.GlobalVolume(), 0.5f);
    // The two levels multiply: 0.5 × 0.5 = 0.25, which is 32 of the mixer's 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "the player's level under the global volume";
    // Beyond the range, and held to 1.
    device.SetGlobalVolume(3);
    EXPECT_FLOAT_EQ(device.GlobalVolume(), 1);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    music->Play();  // the same clip again, from its beginning
    EXPECT_TRUE(music->IsPlaying());
    // Drops the test's own reference only; the player shares ownership of the clip, so the stream
    // stays open.
    bgm.reset();  // the player keeps what it plays
    EXPECT_TRUE(music->IsPlaying());
}

// Paused before it starts (the game in the background at the title page): it starts held.
TEST_F(SdlAudioTest, MusicStartedWhilePausedStartsHeld) {
    ASSERT_TRUE(runtime.HasAudio()) << runtime.AudioError();
    SdlAudioDevice device;
    auto music = device.CreatePlayer();
    music->SetClip(device.OpenStream("Audios/Bgm", Sound("Audios/Bgm")));  // from bytes, kept by the clip
    ASSERT_TRUE(music->Clip());
    // Comes before Play on purpose: the pause must be remembered while there is nothing yet to
    // hold.
    music->Pause();
    music->Play();
    // Both are true at once: the music has been started, and the mixer holds it until UnPause.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    music->UnPause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

// Effects are mixed in the form they are cooked in: decoded, one takes the bytes of its file.
TEST_F(SdlAudioTest, ADecodedEffectIsNoLargerThanItsFile) {
    ASSERT_TRUE(runtime.HasAudio()) << runtime.AudioError();
    SdlAudioDevice device;
    const auto bytes = Sound("Audios/bell");
    auto bell = device.LoadClip("Audios/bell", bytes);
    ASSERT_TRUE(bell);
    // alen is the length of the decoded sound in bytes. The file holds a header as well, so
    // samples that were not widened or resampled stay below its size. Casting to a reference
    // throws if the clip is of another type.
    EXPECT_LE(dynamic_cast<const SdlAudioClip&>(*bell).Chunk()->alen, bytes.size());
}

TEST_F(SdlAudioTest, BytesThatAreNoSoundGiveNoClip) {
    ASSERT_TRUE(runtime.HasAudio()) << runtime.AudioError();
    SdlAudioDevice device;
    std::vector<std::string> errors;
    auto previous = Logger::SetSink([&](Logger::Level, std::string_view m) { errors.emplace_back(m); });
    // Three sources fail alike, with a null clip and one message each: bytes for an effect, bytes
    // for music, and a path with no file.
    EXPECT_EQ(device.LoadClip("Audios/Broken", {1, 2, 3}), nullptr);
    EXPECT_EQ(device.OpenStream("Audios/BrokenMusic", std::vector<uint8_t>{1, 2, 3}), nullptr);
    EXPECT_EQ(device.OpenStream("Audios/NoMusic", std::filesystem::path(LARKSPUR_ASSET_DIR) / "no-such.wav"), nullptr);
    Logger::SetSink(previous);
    ASSERT_EQ(errors.size(), 3u);
    // The messages come in the order of the calls, and each names its own clip.
    EXPECT_NE(errors[0].find("Audios/Broken"), std::string::npos);
    EXPECT_NE(errors[1].find("Audios/BrokenMusic"), std::string::npos);
    EXPECT_NE(errors[2].find("Audios/NoMusic"), std::string::npos);
    auto player = device.CreatePlayer();
    player->Play();  // no clip: nothing
    EXPECT_FALSE(player->IsPlaying());
}

// A laptop's 768-pixel screen has some 720 pixels usable: the 800-pixel default window would run
// off it. The shape is kept so the portrait layout stays the same.
TEST(WindowFitTest, TheDefaultWindowShrinksToFitTheDisplayKeepingItsShape) {
    struct Case {
        PixelSize want, usable, expected;
    };
    // In the second case 90 % of 720 is 648, and 648 × 450 / 800 = 364.5 is cut to 364. In the
    // third the width decides: 90 % of 400 is 360, and 360 × 800 / 450 = 640. In the last both
    // sides are raised to 160, so the shape gives way to the smallest size.
    const Case cases[] = {
        {{450, 800}, {1920, 1040}, {450, 800}},  // fits: as it is
        {{450, 800}, {1366, 720}, {364, 648}},   // 90 % of 720 high
        {{450, 800}, {400, 1400}, {360, 640}},   // a narrow display: 90 % of its width
        {{450, 800}, {0, 0}, {450, 800}},        // the display says nothing
        {{450, 800}, {100, 100}, {160, 160}},    // never below the smallest window
    };
    for (const auto& c : cases) {
        const PixelSize got = SdlScreen::FitToUsable(c.want, c.usable);
        EXPECT_EQ(got, c.expected) << c.usable.width << "x" << c.usable.height;
        // Left out for the display without a size and for the tiny one, where the result is larger
        // than 90 % of what is usable.
        if (c.usable.height > 200) {
            EXPECT_LE(got.height, 0.9 * c.usable.height);
        }
    }
}

// A machine without a GPU device gets the software renderer in its window.
TEST(RendererChoiceTest, AGpuIsADrmCardOrRenderNodeOrAnNvidiaDevice) {
    struct Case {
        std::vector<std::string> files;
        bool gpu;
    };
    // The names are told apart closely: "nvidia0" ends in a number and counts, while "nvidiactl"
    // and the frame buffer "fb0" do not.
    const Case cases[] = {
        {{}, false},
        {{"dri/by-path/x"}, false},  // only the folder
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},
        {{"nvidiactl", "fb0"}, false},
    };
    for (const auto& c : cases) {
        // A temporary folder takes the place of the device folder, so the result does not depend
        // on the machine that runs the test.
        testing::TempDir dev;
        for (const auto& file : c.files) {
            std::filesystem::create_directories((dev.Path() / file).parent_path());
            // An ordinary file of one byte, so it is the name that decides and not the kind of
            // file.
            std::ofstream(dev.Path() / file).put('\0');
        }
        EXPECT_EQ(HasGpuDevice(dev.Path()), c.gpu) << (c.files.empty() ? "(nothing)" : c.files.front());
    }
}

// Small Japanese texts take the heavier weight, and the measurer and the renderer agree on it, so
// a line measured to fit is drawn with the face it was measured with.
TEST_F(SdlBackendTest, SmallJapaneseTakesTheHeavierFaceInMeasureAndDrawing) {
    const std::string japanese = "Fonts/cinecaption2.28", heavier = japanese + "-SemiBold";
    // The limit itself is not small: 16 takes the heavier face, 24 the regular one.
    fonts.SetSmallSizeFace(japanese, heavier, 24);
    EXPECT_EQ(fonts.FaceFor(japanese, 16), heavier);
    EXPECT_EQ(fonts.FaceFor(japanese, 24), japanese);
    EXPECT_EQ(fonts.FaceFor(kEnglishFont, 16), kEnglishFont) << "the Latin face has no such rule";
    ASSERT_NE(fonts.Get(japanese, 16), nullptr);
    EXPECT_NE(fonts.Get(japanese, 16), fonts.Get(japanese, 30));

    SdlTextMeasurer measurer(fonts);
    const std::string line = "ねこはしずかに部屋を見まわした";
    // Measured at the very pixel size it is drawn with, where the heavier face applies; scaling up
    // or down from another size could use the wrong one.
    const float small = measurer.PixelWidth(japanese, 16, line);
    EXPECT_GT(small, 0);

    // A heavier face missing from the assets is no failure: the regular one draws.
    SdlFonts other(assets, kEnglishFont);
    other.SetSmallSizeFace(japanese, "Fonts/NoSuchFace", 24);
    // Silences the log while the missing face is looked for; the old sink comes back two lines
    // below.
    Logger::Sink quiet = Logger::SetSink(nullptr);
    EXPECT_NE(other.Get(japanese, 16), nullptr);
    Logger::SetSink(std::move(quiet));
    // Asked after Get has found the heavier face missing. FaceFor then names the regular face, so
    // measuring and drawing still agree on one.
    EXPECT_EQ(other.FaceFor(japanese, 16), japanese);
}

}  // namespace
}  // namespace larkspur
