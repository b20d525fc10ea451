#include "shell/navigation/Layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace larkspur {
namespace {

// Each row worked out by hand from the layout rules: the banner (89.6 reference units scaled to
// the width unless the ad service reports one), the page area above it, centred, and the
// viewport's insets in layout units.
struct Phone {
    const char* name;
    float width, height;
    Rect safeArea;  // pixels, y up
    float advertisedBanner;
    // expected
    float banner;
    float match;
    Vec2 reference;
    float scale;
    Vec2 canvas;
    Vec2 offsetMin, offsetMax;
};

const Phone kPhones[] = {
    // The reference screen: the page area stands on the banner plus half the room it leaves.
    {"720x1280", 720, 1280, {{0, 0}, {720, 1280}}, 0, 89.6f, 1, {720, 1280}, 1, {720, 1280}, {0, 134.4f}, {0, 0}},
    // c = 1.5, R.h = 1920 - 134.4 = 1785.6, R.y = 134.4 + 307.2 = 441.6, extra = min(320, 409.6),
    // then R.h += (1920 - 2400) / 2: 1545.6; the notch (100 px at the top) changes nothing here.
    {"1080x2400 with a notch",
     1080,
     2400,
     {{0, 0}, {1080, 2300}},
     0,
     134.4f,
     1,
     {720, 1600},
     1.5f,
     {720, 1600},
     {0, 294.4f},
     {0, -275.2f}},
    // The same proportions at c = 2.
    {"1440x3200",
     1440,
     3200,
     {{0, 0}, {1440, 3200}},
     0,
     179.2f,
     1,
     {720, 1600},
     2,
     {720, 1600},
     {0, 294.4f},
     {0, -275.2f}},
    // Side insets: c = 1000 / 720, R.y = 134.4 + (2400 - 1643.38) / 2 = 512.71, R.h after = 1332.27.
    {"1080x2400 with side insets",
     1080,
     2400,
     {{40, 0}, {1000, 2300}},
     0,
     134.4f,
     1,
     {777.6f, 1600},
     1.5f,
     {720, 1600},
     {28.8f, 369.152f},
     {-28.8f, -399.616f}},
    // Wider than the reference: the height decides. c = (2560 - 199.11) / 1280 = 1.84444,
    // R.w = 1328, R.x = 136.
    {"tablet 1600x2560",
     1600,
     2560,
     {{0, 0}, {1600, 2560}},
     0,
     199.1111f,
     0,
     {867.4699f, 1387.9518f},
     1.844444f,
     {867.4699f, 1387.9518f},
     {73.73494f, 107.95181f},
     {-73.73494f, -53.97590f}},
    // Landscape: c = (1080 - 298.67) / 1280 = 0.610417, R.w = 439.5 centred at x 980.25.
    {"wide 2400x1080",
     2400,
     1080,
     {{0, 0}, {2400, 1080}},
     0,
     298.6667f,
     0,
     {3931.7406f, 1769.2833f},
     0.6104167f,
     {3931.7406f, 1769.2833f},
     {1605.8703f, 489.28328f},
     {-1605.8703f, -244.64164f}},
    // The ad service's own banner height wins over the default.
    {"720x1280 with a 100 px banner",
     720,
     1280,
     {{0, 0}, {720, 1280}},
     100,
     100,
     1,
     {720, 1280},
     1,
     {720, 1280},
     {0, 150},
     {0, 0}},
    {"1080x2400 with a 150 px banner",
     1080,
     2400,
     {{0, 0}, {1080, 2400}},
     150,
     150,
     1,
     {720, 1600},
     1.5f,
     {720, 1600},
     {0, 310},
     {0, -270}},
};

class LayoutForPhone : public ::testing::TestWithParam<Phone> {};

TEST_P(LayoutForPhone, GivesTheFiguresWorkedOutByHand) {
    const Phone& p = GetParam();
    LayoutInput in;
    in.screenWidth = p.width;
    in.screenHeight = p.height;
    in.safeArea = p.safeArea;
    in.advertisedBannerHeight = p.advertisedBanner;
    const LayoutResult r = ArrangeLayout(in);

    const float tol = 2e-3f;
    EXPECT_NEAR(r.aspectRate, p.width / p.height, 1e-6f);
    EXPECT_NEAR(r.bannerHeight, p.banner, tol);
    EXPECT_EQ(r.matchWidthOrHeight, p.match);
    EXPECT_NEAR(r.referenceResolution.x, p.reference.x, tol * 10);
    EXPECT_NEAR(r.referenceResolution.y, p.reference.y, tol * 10);
    EXPECT_NEAR(r.scaleFactor, p.scale, 1e-5f);
    EXPECT_NEAR(r.canvasSize.x, p.canvas.x, tol * 10);
    EXPECT_NEAR(r.canvasSize.y, p.canvas.y, tol * 10);
    EXPECT_NEAR(r.offsetMin.x, p.offsetMin.x, tol * 10);
    EXPECT_NEAR(r.offsetMin.y, p.offsetMin.y, tol * 10);
    EXPECT_NEAR(r.offsetMax.x, p.offsetMax.x, tol * 10);
    EXPECT_NEAR(r.offsetMax.y, p.offsetMax.y, tol * 10);
    // The canvas the scaler makes always fills the screen.
    EXPECT_NEAR(r.canvasSize.x * r.scaleFactor, p.width, 0.05f);
    EXPECT_NEAR(r.canvasSize.y * r.scaleFactor, p.height, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Phones, LayoutForPhone, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(Layout, TheReferenceAspectItselfCountsAsNarrow) {
    LayoutInput in;  // 720 x 1280: aspect equal to the target's
    EXPECT_EQ(ArrangeLayout(in).matchWidthOrHeight, 1);
    in.screenWidth = 721;
    in.safeArea = {{0, 0}, {721, 1280}};
    EXPECT_EQ(ArrangeLayout(in).matchWidthOrHeight, 0);
}

}  // namespace
}  // namespace larkspur
