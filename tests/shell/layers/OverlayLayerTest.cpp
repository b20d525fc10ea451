/*
 * Sends presses and taps to a view tree with an OverlayLayer on top and checks the ring that each
 * touch leaves: its place, growth, fading, removal and colour. A full-size button lies under the
 * overlay, so the recorded clicks show whether a ring got in the way. A touch shows its ring only
 * once a frame has routed it, which is why tests run Frame before they look at Rings.
 */
#include "shell/layers/OverlayLayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

class OverlayLayerTest : public ViewTest {
protected:
    OverlayLayerTest() {
        tree.SetCanvas({720, 1280}, 0.5f);  // a 360 x 640 window
        // Made before the overlay, so it lies below it, and it covers the whole canvas so that a
        // tap anywhere should click it.
        ButtonBox(tree.Root(), "Below", 0, 0, 720, 1280);
        View& v = tree.Root().CreateChild("Overlay");
        overlay = &v.AddBehaviour<OverlayLayer>();
    }
    std::vector<View*> Rings() const {
        std::vector<View*> rings;
        View& v = overlay->GetView();
        for (size_t i = 0; i < v.ChildCount(); ++i)
            if (!v.Child(i).IsDestroyed()) rings.push_back(&v.Child(i));
        return rings;
    }
    PixelPoint CentreOf(const View& v) const {
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre whatever the
        // ring's scale, even at 0.01.
        const auto c = v.WorldCorners();
        return tree.WorldToPixel((c[0] + c[2]) * 0.5f);
    }
    float Alpha(const View& v) const { return v.GetImage()->GetColor().a; }

    OverlayLayer* overlay = nullptr;
};

TEST_F(OverlayLayerTest, APressShowsARingThatGrowsFadesAndGoes) {
    Press(100, 200);
    Frame();  // routed: the ring is made and starts
    auto rings = Rings();
    ASSERT_EQ(rings.size(), 1u);
    View& ring = *rings[0];
    EXPECT_EQ(CentreOf(ring), (PixelPoint{100, 200}));
    EXPECT_EQ(ring.GetImage()->TexturePath(), "Textures/UI/TapEffect");
    EXPECT_FLOAT_EQ(ring.Scale().x, 0.01f);
    EXPECT_FLOAT_EQ(Alpha(ring), 1) << "full opacity from the start";

    Frames(3);  // 0.05 s: half way through the growth, ease-out cubic
    // Ease-out cubic at one half is 1 - 0.5^3 = 0.875, so the scale is about 0.876.
    EXPECT_NEAR(ring.Scale().x, 0.01f + 0.99f * 0.875f, 2e-3f);
    Frames(3);  // 0.1 s: full size
    EXPECT_NEAR(ring.Scale().x, 1, 1e-3f);
    EXPECT_NEAR(Alpha(ring), 1, 1e-3f);
    Frames(3);  // 0.15 s: half faded
    EXPECT_NEAR(Alpha(ring), 0.5f, 2e-3f);
    Frames(3);  // 0.2 s: gone from sight
    EXPECT_NEAR(Alpha(ring), 0, 1e-3f);

    // Still there just before a second, removed just after.
    while (scheduler.NowGameMs() < 980) Frame();
    // The ring has been invisible since 0.2 s but still exists, so its removal depends on time and
    // not on opacity. The limits leave 20 ms on either side, a little more than one frame.
    EXPECT_EQ(Rings().size(), 1u);
    while (scheduler.NowGameMs() < 1020) Frame();
    EXPECT_TRUE(Rings().empty());
}

TEST_F(OverlayLayerTest, QuickTouchesGetOneRingEach) {
    Tap(100, 100);
    Tap(300, 500);
    Frame();
    auto rings = Rings();
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(CentreOf(*rings[1]), (PixelPoint{300, 500}));
}

TEST_F(OverlayLayerTest, RingsNeverStopATouch) {
    Tap(100, 100);
    // Lands two pixels from the first tap, where that tap's ring would be.
    Tap(102, 100);
    EXPECT_THAT(clicks, ::testing::ElementsAre("Below", "Below"));
}

TEST_F(OverlayLayerTest, TheRingTakesItsColourAtFullOpacityIn8Bits) {
    overlay->tapEffectColor = {0.5f, 0.25f, 1.0f, 0.3f};
    Press(10, 10);
    Frame();
    const Color c = Rings().at(0)->GetImage()->GetColor();
    // Channels are cut down to whole 8-bit steps, not rounded: 0.5 * 255 = 127.5 gives 127, and
    // 0.25 * 255 = 63.75 gives 63. The alpha of 0.3 is replaced by 1.
    EXPECT_FLOAT_EQ(c.r, 127 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 63 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 1);
    EXPECT_FLOAT_EQ(c.a, 1);
}

TEST_F(OverlayLayerTest, ADisabledLayerMakesNoRings) {
    overlay->GetView().SetActive(false);
    Tap(100, 100);
    EXPECT_TRUE(Rings().empty());
    overlay->GetView().SetActive(true);
    Tap(100, 100);
    // Exactly one ring: the tap made while the layer was off is not kept and shown later.
    Frame();
    EXPECT_EQ(Rings().size(), 1u);
}

}  // namespace
}  // namespace larkspur::testing
