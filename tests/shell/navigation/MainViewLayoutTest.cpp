#include <gtest/gtest.h>

#include "model/DependencyObject.h"
#include "services/AdvertisingService.h"
#include "shell/navigation/MainView.h"
#include "shell/navigation/Screen.h"
#include "tests/shell/support/ShellWorld.h"

namespace larkspur::testing {
namespace {

ShellWorldOptions Window(PixelSize window, std::optional<PixelRect> safeArea = std::nullopt) {
    ShellWorldOptions o;
    o.window = window;
    o.safeArea = safeArea;
    return o;
}

void ExpectNear(Vec2 actual, Vec2 expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(MainViewLayout, ATallPhoneWithANotchGetsItsCanvasAndViewport) {
    // 100 window pixels of notch at the top.
    ShellWorld w(Window({1080, 2400}, PixelRect{0, 100, 1080, 2300}));
    w.Boot();
    const ViewTree& tree = w.Host().Tree();
    ExpectNear(tree.CanvasSize(), {720, 1600});
    EXPECT_NEAR(tree.PixelsPerUnit(), 1.5f, 1e-5f);

    View& viewport = *w.Main().viewport;
    ExpectNear(viewport.OffsetMin(), {0, 294.4f});
    ExpectNear(viewport.OffsetMax(), {0, -275.2f});
    // What the game page reads.
    const auto* service = CachedService<Viewport>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->view, &viewport);
    EXPECT_NEAR(service->Height(tree.CanvasSize().y), 1600 - 275.2f - 294.4f, 0.01f);
    const auto* scaler = CachedService<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    ExpectNear(scaler->referenceResolution, {720, 1600});
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
}

TEST(MainViewLayout, AWindowChangeIsLaidOutAtTheEndOfTheNextFrame) {
    ShellWorld w(Window({1080, 2400}));
    w.Boot();
    w.Host().Resize({720, 1280});
    EXPECT_NEAR(w.Host().Tree().PixelsPerUnit(), 1.5f, 1e-5f) << "not before the frame ends";
    w.Frame();
    ExpectNear(w.Host().Tree().CanvasSize(), {720, 1280});
    EXPECT_NEAR(w.Host().Tree().PixelsPerUnit(), 1, 1e-5f);
    ExpectNear(w.Main().viewport->OffsetMin(), {0, 134.4f});
    ExpectNear(w.Main().viewport->OffsetMax(), {0, 0});
}

TEST(MainViewLayout, ASmallWindowIsLaidOutAtTheRenderingResolutionAndDrawnToItsPixels) {
    // 360 x 640 renders at 720 x 1280: the layout's numbers are those of 720 x 1280, while one
    // layout unit is half a window pixel.
    ShellWorld w(Window({360, 640}));
    w.Boot();
    EXPECT_EQ(w.Host().RenderSize(), (PixelSize{720, 1280}));
    ExpectNear(w.Host().Tree().CanvasSize(), {720, 1280});
    EXPECT_NEAR(w.Host().Tree().PixelsPerUnit(), 0.5f, 1e-5f);
    EXPECT_NEAR(w.Main().LastLayout().bannerHeight, 89.6f, 1e-3f);
    // A window pixel at the very bottom is the canvas's bottom edge.
    EXPECT_NEAR(w.Host().Tree().PixelToWorld({0, 640}).y, 0, 1e-3f);
}

TEST(MainViewLayout, TheAdvertisingServicesBannerHeightReplacesTheDefault) {
    ShellWorld w;
    w.Boot();
    EXPECT_NEAR(w.Main().LastLayout().bannerHeight, 89.6f, 1e-3f);
    auto& ads = Services::Advertising();
    ads.ShowBanner();
    w.RunUntil([&] { return ads.BannerHeight() > 0; }, 5000, "the banner to load");
    w.Frame();
    // The simulated network's banner: 50 dp of 360 dp across 720 pixels.
    EXPECT_NEAR(ads.BannerHeight(), 100, 1e-3f);
    EXPECT_NEAR(w.Main().LastLayout().bannerHeight, ads.BannerHeight(), 1e-3f);
    // The banner, plus half of the room its height leaves below the 1280 units of the page area.
    EXPECT_NEAR(w.Main().viewport->OffsetMin().y, 1.5f * ads.BannerHeight(), 1e-3f);
    EXPECT_TRUE(ads.IsShowBanner()) << "shown again in its new place";
}

}  // namespace
}  // namespace larkspur::testing
