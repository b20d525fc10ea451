#include <gtest/gtest.h>

#include "tests/shell/view/ViewTestSupport.h"
#include "tests/support/TestNames.h"

namespace larkspur::testing {
namespace {

void ExpectRect(const PixelRect& actual, const PixelRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// The pixel rectangle the renderer was given for the fill of view `name` in the last frame.
PixelRect DrawnRect(const HeadlessRenderer& r, size_t index) { return r.LastFrame().at(index).quad.rect; }

struct Canvas {
    Vec2 size;
    float scale;
};

class LayoutTest : public ViewTest, public ::testing::WithParamInterface<Canvas> {};

// Anchors, offsets and pivots place rectangles the same way on every canvas; only the pixel
// scale and the y flip differ.
TEST_P(LayoutTest, AnchorsOffsetsAndPivotsFollowTheCanvas) {
    const auto [size, s] = GetParam();
    tree.SetCanvas(size, s);
    const float W = size.x, H = size.y;

    View& stretched = tree.Root().CreateChild("Stretched");  // inset 10 left, 20 bottom, 30 right, 40 top
    stretched.SetOffsets({10, 20}, {-30, -40});
    stretched.AddImage();

    View& corner = tree.Root().CreateChild("Corner");  // 100 x 50 hung 20 units in from the top-right
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 50});
    corner.SetAnchoredPosition({-20, -20});
    corner.AddImage();

    View& band = tree.Root().CreateChild("Band");  // the lower quarter, full width, 8 units margin
    band.SetAnchors({0, 0}, {1, 0.25f});
    band.SetOffsets({8, 8}, {-8, -8});
    band.AddImage();

    tree.Draw(renderer);
    ASSERT_EQ(renderer.LastFrame().size(), 3u);
    ExpectRect(DrawnRect(renderer, 0), {10 * s, 40 * s, (W - 40) * s, (H - 60) * s});
    ExpectRect(DrawnRect(renderer, 1), {(W - 120) * s, 20 * s, 100 * s, 50 * s});
    ExpectRect(DrawnRect(renderer, 2), {8 * s, (H * 0.75f + 8) * s, (W - 16) * s, (H * 0.25f - 16) * s});

    // The same rectangles seen from the layout side: y-up, bottom-left origin.
    const auto c = corner.WorldCorners();
    EXPECT_NEAR(c[0].x, W - 120, 1e-3);
    EXPECT_NEAR(c[0].y, H - 70, 1e-3);
    EXPECT_NEAR(c[2].x, W - 20, 1e-3);
    EXPECT_NEAR(c[2].y, H - 20, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Canvases, LayoutTest,
                         ::testing::Values(Canvas{{720, 1280}, 1.0f}, Canvas{{720, 1560}, 1.5f},
                                           Canvas{{960, 1280}, 0.75f}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.size.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.size.y));
                         });

TEST_F(ViewTest, ScaleAndRotationTurnAboutThePivotAndPassToChildren) {
    View& parent = Box(tree.Root(), "Parent", 100, 100, 100, 100);
    parent.SetPivot({0, 0});
    parent.SetScale(2);
    View& child = Box(parent, "Child", 10, 10, 20, 20);  // inside the parent's own units

    auto pc = parent.WorldCorners();
    EXPECT_NEAR(pc[0].x, 100, 1e-3);  // the pivot corner stays put
    EXPECT_NEAR(pc[2].x, 300, 1e-3);
    auto cc = child.WorldCorners();
    EXPECT_NEAR(cc[0].x, 120, 1e-3);
    EXPECT_NEAR(cc[0].y, 120, 1e-3);
    EXPECT_NEAR(cc[2].x, 160, 1e-3);

    // A 200 x 20 bar turned a quarter clockwise about its centre stands upright.
    View& bar = Box(tree.Root(), "Bar", 260, 630, 200, 20);
    bar.SetRotation(90);
    auto bc = bar.WorldCorners();
    EXPECT_NEAR(bc[0].x, 350, 1e-3);  // its bottom-left corner swung up to the top-left
    EXPECT_NEAR(bc[0].y, 740, 1e-3);
    EXPECT_NEAR(bc[1].x, 350, 1e-3);  // and its bottom-right down below
    EXPECT_NEAR(bc[1].y, 540, 1e-3);
    EXPECT_TRUE(bar.ContainsWorldPoint({360, 720}));
    EXPECT_FALSE(bar.ContainsWorldPoint({440, 640}));  // where it lay before turning

    // Drawn as the unrotated rectangle turned 90 degrees clockwise about the pivot, in pixels.
    bar.AddImage();
    tree.Draw(renderer);
    const DrawQuad& q = renderer.LastFrame().back().quad;
    EXPECT_NEAR(q.rotation, 90, 1e-3);
    ExpectRect(q.rect, {260, 1280 - 650, 200, 20});
    EXPECT_NEAR(q.pivot.x, 100, 1e-3);
    EXPECT_NEAR(q.pivot.y, 10, 1e-3);
}

TEST_F(ViewTest, PositionHelpersKeepWhatTheyPromise) {
    View& v = tree.Root().CreateChild("V");
    v.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    v.SetSizeDelta({200, 100});
    v.SetAnchoredPosition({30, -40});
    EXPECT_EQ(v.OffsetMin(), (Vec2{-70, -90}));
    EXPECT_EQ(v.OffsetMax(), (Vec2{130, 10}));

    v.SetSizeDelta({100, 100});  // keeps the pivot where it was
    EXPECT_EQ(v.AnchoredPosition(), (Vec2{30, -40}));

    const auto before = v.WorldCorners();
    v.SetPivot({0, 1});  // moves the pivot, not the rectangle
    EXPECT_EQ(v.WorldCorners(), before);
    EXPECT_EQ(v.AnchoredPosition(), (Vec2{-20, 10}));
}

TEST_F(ViewTest, PixelsAndLayoutUnitsConvertBothWays) {
    tree.SetCanvas({720, 1600}, 1.5f);
    const PixelPoint p = tree.WorldToPixel({100, 1500});
    EXPECT_FLOAT_EQ(p.x, 150);
    EXPECT_FLOAT_EQ(p.y, 150);  // 100 units below the top
    EXPECT_EQ(tree.PixelToWorld(p), (Vec2{100, 1500}));

    // A canvas scaler's choice: width-matched, height-matched, or between them in log space.
    EXPECT_FLOAT_EQ(ViewTree::ScaleFactor({1080, 2400}, {720, 1280}, 0), 1.5f);
    EXPECT_FLOAT_EQ(ViewTree::ScaleFactor({1080, 2400}, {720, 1280}, 1), 1.875f);
    EXPECT_NEAR(ViewTree::ScaleFactor({1080, 2400}, {720, 1280}, 0.5f), std::sqrt(1.5f * 1.875f), 1e-5);
}

TEST_F(ViewTest, ChangingTheCanvasRelaysOutEverything) {
    View& v = tree.Root().CreateChild("Full");
    v.SetOffsets({0, 0}, {0, -100});
    EXPECT_NEAR(v.WorldCorners()[2].y, 1180, 1e-3);
    tree.SetCanvas({720, 1500}, 1);
    EXPECT_NEAR(v.WorldCorners()[2].y, 1400, 1e-3);
}

}  // namespace
}  // namespace larkspur::testing
