#include <gtest/gtest.h>

#include "platform/files/FileAssetLoader.h"
#include "shell/view/TextureCache.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::IsEmpty;

class DrawTest : public ViewTest {
protected:
    DrawTest() { tree.SetTextureCache(&cache); }
    const std::vector<DrawCall>& Drawn() {
        tree.Draw(renderer);
        return renderer.LastFrame();
    }
    FileAssetLoader loader{FixtureFolder()};
    TextureCache cache{loader, renderer};
};

TEST_F(DrawTest, OpacityMultipliesDownTheTreeIntoTints) {
    View& dialog = tree.Root().CreateChild("Dialog");
    dialog.AddOpacityGroup().SetAlpha(0.5f);
    View& panel = dialog.CreateChild("Panel");
    panel.AddOpacityGroup().SetAlpha(0.5f);
    panel.AddImage().SetColor({1, 0, 0, 0.8f});
    View& caption = panel.CreateChild("Caption");
    caption.AddLabel().SetText("Hello");
    caption.GetLabel()->SetColor({0, 0, 1, 1});

    const auto& calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Fill);  // an image without a picture fills its rectangle
    EXPECT_EQ(calls[0].color, (Color{1, 0, 0, 0.2f}));
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::Text);
    EXPECT_EQ(calls[1].text, "Hello");
    EXPECT_EQ(calls[1].color, (Color{0, 0, 1, 0.25f}));

    dialog.GetOpacityGroup()->SetAlpha(0);  // nothing below a transparent group is drawn at all
    EXPECT_THAT(Drawn(), IsEmpty());
}

TEST_F(DrawTest, PicturesComeByPathOrHandleAndKeepTheirAspectWhenAsked) {
    View& v = Box(tree.Root(), "Picture", 0, 0, 100, 100);
    Image& image = v.AddImage();
    image.SetTexturePath("Textures/Wide");  // 40 x 20
    image.SetPreserveAspect(true);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Texture);
    EXPECT_EQ(calls[0].texture, "Textures/Wide");
    EXPECT_EQ(calls[0].quad.rect, (PixelRect{0, 1280 - 75, 100, 50}));  // centred, half as tall

    image.SetTexture(cache.Get("Textures/Button"));  // a handle wins over the path
    image.SetPreserveAspect(false);
    calls = Drawn();
    EXPECT_EQ(calls[0].texture, "Textures/Button");
    EXPECT_EQ(calls[0].quad.rect, (PixelRect{0, 1180, 100, 100}));
    EXPECT_EQ(renderer.TexturesCreated(), 2);
}

TEST_F(DrawTest, ASlicedPanelKeepsItsCornersAndStretchesItsMiddle) {
    View& v = Box(tree.Root(), "Panel", 0, 0, 100, 60);
    Image& image = v.AddImage();
    image.SetTexturePath("Textures/Wide");  // 40 x 20
    image.SetSliceBorder(8);
    const auto calls = Drawn();
    ASSERT_EQ(calls.size(), 9u);
    // Drawn bottom row first; the bottom-left corner is the texture's bottom-left 8 x 8 pixels.
    EXPECT_EQ(calls[0].source, (PixelRect{0, 12, 8, 8}));
    EXPECT_EQ(calls[0].quad.rect, (PixelRect{0, 1280 - 8, 8, 8}));
    // The middle takes what the borders leave, of the texture and of the rectangle.
    EXPECT_EQ(calls[4].source, (PixelRect{8, 8, 24, 4}));
    EXPECT_EQ(calls[4].quad.rect, (PixelRect{8, 1280 - 52, 84, 44}));
    // The top-right corner is the texture's top-right corner, drawn at its own size.
    EXPECT_EQ(calls[8].source, (PixelRect{32, 0, 8, 8}));
    EXPECT_EQ(calls[8].quad.rect, (PixelRect{92, 1280 - 60, 8, 8}));

    // A rectangle thinner than two borders shrinks the borders instead of overlapping them.
    v.SetOffsets({0, 0}, {10, 60});
    const auto thin = Drawn();
    for (const auto& c : thin) EXPECT_LE(c.quad.rect.width, 5.0f);
}

TEST_F(DrawTest, AMissingPictureIsLoggedOnceAndDrawsNothing) {
    LogCapture log;
    View& v = Box(tree.Root(), "Picture", 0, 0, 100, 100);
    v.AddImage().SetTexturePath("Textures/Nope");
    EXPECT_THAT(Drawn(), IsEmpty());
    EXPECT_THAT(Drawn(), IsEmpty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Textures/Nope"), std::string::npos);
    EXPECT_NE(log.errors[0].find("Root/Picture"), std::string::npos);
}

TEST_F(DrawTest, ButtonsTintTheirPictureWhilePressedAndWhileDisabled) {
    View& b = ButtonBox(tree.Root(), "Ok", 0, 0, 100, 100);
    b.AddImage().SetColor({1, 1, 1, 1});
    Button& button = *b.GetButton();
    button.SetPressedColor({0.5f, 0.5f, 0.5f, 1});
    button.SetDisabledColor({1, 1, 1, 0.5f});
    EXPECT_EQ(Drawn()[0].color, (Color{1, 1, 1, 1}));
    Press(50, 1230);
    Frame();
    EXPECT_EQ(Drawn()[0].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    Release(50, 1230);
    Frame();
    button.SetInteractable(false);
    EXPECT_EQ(Drawn()[0].color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(DrawTest, TheTreeAsksForADrawOnlyWhenSomethingChanged) {
    View& v = Box(tree.Root(), "V", 0, 0, 10, 10);
    v.AddImage();
    EXPECT_TRUE(tree.NeedsRedraw());
    tree.Draw(renderer);
    Frame();
    EXPECT_FALSE(tree.NeedsRedraw());  // a frame that changes nothing draws nothing

    for (auto change :
         std::initializer_list<std::function<void()>>{[&] {
                                                          v.GetImage()->SetColor({1, 0, 0, 1});
                                                      },
                                                      [&] { v.SetRotation(5); }, [&] { v.SetActive(false); },
                                                      [&] { tree.Root().CreateChild("New"); }, [&] { v.Destroy(); }}) {
        change();
        EXPECT_TRUE(tree.NeedsRedraw());
        tree.Draw(renderer);
        Frame();
        EXPECT_FALSE(tree.NeedsRedraw());
    }
}

// A wallpaper fills screens of every shape with its pattern at its own size: whole tiles from the
// top-left corner, the last ones cut to the rectangle, nothing drawn off the window.
TEST_F(DrawTest, ATiledPictureRepeatsAtItsOwnSizeFromTheTopLeftAndSkipsWhatIsOffScreen) {
    tree.SetCanvas({720, 1280}, 1);
    View& v = Box(tree.Root(), "Wall", 0, 1280 - 50, 100, 50);  // 100 x 50 at the top-left corner
    Image& image = v.AddImage();
    image.SetTexturePath("Textures/Wide");  // 40 x 20
    image.SetTiled(true);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 9u);  // three columns (40, 40, 20) by three rows (20, 20, 10)
    EXPECT_EQ(calls[0].quad.rect, (PixelRect{0, 0, 40, 20}));
    EXPECT_EQ(calls[0].source, (PixelRect{0, 0, 40, 20}));
    EXPECT_EQ(calls[2].quad.rect, (PixelRect{80, 0, 20, 20})) << "the last column is cut";
    EXPECT_EQ(calls[2].source, (PixelRect{0, 0, 20, 20})) << "from the tile's own left edge";
    EXPECT_EQ(calls[8].quad.rect, (PixelRect{80, 40, 20, 10}));
    EXPECT_EQ(calls[8].source, (PixelRect{0, 0, 20, 10})) << "from the tile's own top edge";

    // Far past the window, as a page's wall reaches: only the tiles on screen are drawn.
    v.SetAnchors({0, 0}, {1, 1});
    v.SetOffsets({-960, -960}, {960, 960});
    calls = Drawn();
    size_t onScreen = 0;
    for (const auto& c : calls) {
        EXPECT_LT(c.quad.rect.x, 720);
        EXPECT_LT(c.quad.rect.y, 1280);
        EXPECT_GT(c.quad.rect.x + c.quad.rect.width, 0);
        EXPECT_GT(c.quad.rect.y + c.quad.rect.height, 0);
        ++onScreen;
    }
    EXPECT_EQ(onScreen, 18u * 64u) << "the window's worth of tiles, not the wall's";
}

}  // namespace
}  // namespace larkspur::testing
