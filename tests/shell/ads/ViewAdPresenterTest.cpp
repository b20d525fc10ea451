/*
 * Checks that adverts are drawn as views of the game's own tree: a banner strip and a full-screen
 * overlay inside one layer that stays above the screens. Most tests hand the presenter a banner
 * height or an overlay, run frames on the virtual clock, and then look at the input elements, the
 * hit tests or the draw calls. Overlays report rewards and closing through callbacks, while the
 * presenter removes their views. The last test joins the presenter to the desktop network and the
 * advertising service, so that a tap in the tree decides the result of an awaited video.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/AdOverlay.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/native/RecordingSystemServices.h"
#include "app/DesktopSdks.h"
#include "services/GameServices.h"
#include "shell/ads/ViewAdPresenter.h"
#include "shell/navigation/Screen.h"
#include "shell/view/InputElements.h"
#include "shell/view/TextureCache.h"
#include "tests/shell/view/ViewTestSupport.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr int64_t kSecondUs = 1'000'000;

// Finds the first element whose path ends in the name as a whole segment: the leading slash keeps
// "Ok" from matching "DialogOk". Elements come topmost first, so with equal names the upper one
// wins. The result is a copy, and it is empty when no such element is on screen.
std::optional<InputElement> FindElement(ViewTree& tree, std::string_view name) {
    const std::string suffix = "/" + std::string(name);
    for (auto& e : QueryInputElements(tree))
        if (e.path.size() >= suffix.size() && e.path.compare(e.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return e;
    return std::nullopt;
}

PixelPoint CenterOf(const PixelRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A tree of 720 x 1280 units on a 1080 x 1920 window, with the cooked pictures, and the main
// screen as the navigator builds it: a page, a dialog over it, the loading indicator over both.
class AdPresenterTest : public ViewTest {
protected:
    AdPresenterTest() {
        // 1.5 window pixels per unit turn 720 x 1280 units into the 1080 x 1920 output. Rectangles
        // of input elements are in window pixels, view sizes in units.
        tree.SetCanvas({720, 1280}, 1.5f);
        tree.SetTextureCache(&textures);
        renderer.SetOutputSize({1080, 1920});
    }

    // Borrowed pointers, as the tree owns the views. The dialog is null when the screen was built
    // without one.
    struct MainScreen {
        View* ui;
        View* dialog;
        View* loading;
    };
    MainScreen BuildMainScreen(bool withDialog) {
        View& main = tree.Root().CreateChild("Main");
        View& ui = main.CreateChild("UI");
        // This group lets a test switch off input for the whole page and its dialog, while the
        // advert layer, which isn't under it, must keep working.
        ui.AddOpacityGroup();
        View& viewport = ui.CreateChild("Viewport");
        // The page reaches down to the bottom edge, where the banner goes.
        ButtonBox(viewport, "PageButton", 0, 0, 720, 1280);
        View* dialog = nullptr;
        if (withDialog) {
            dialog = &viewport.CreateChild("Dialog");
            dialog->AddOpacityGroup().SetBlocksTouches(true);
            ButtonBox(*dialog, "DialogOk", 260, 600, 200, 80).AddImage().SetColor({0.2f, 0.6f, 0.6f, 1});
        }
        View& loading = main.CreateChild("Loading");
        loading.AddImage().SetCatchesTouches(true);
        loading.SetActive(false);
        return {&ui, dialog, &loading};
    }

    // Taps the centre of the element as the query reports it, so a view lying over it would catch
    // the tap and the test would notice.
    void TapElement(std::string_view name) {
        auto e = FindElement(tree, name);
        ASSERT_TRUE(e) << name << " is not on screen";
        const PixelPoint p = CenterOf(e->rect);
        Tap(p.x, p.y);
    }

    int64_t RealNow() const { return scheduler.Now(TimeBase::Real); }

    // An empty text stands for no overlay or no countdown, so callers needn't check for either.
    std::string CountdownText() const {
        View* overlay = ads.OverlayView();
        View* countdown = overlay ? overlay->Find("Frame/AdCountdown") : nullptr;
        return countdown ? countdown->GetLabel()->Text() : "";
    }

    LogCapture log;
    FileAssetLoader loader{LARKSPUR_ASSET_DIR};
    TextureCache textures{loader, renderer};
    ViewAdPresenter ads;
};

// --- the banner ---

TEST_F(AdPresenterTest, TheBannerIsAStripOfTheAskedWindowPixelsAtTheBottomOverThePage) {
    ads.Attach(tree);
    BuildMainScreen(false);
    Frame();

    ads.ShowBanner("banner-unit", 150);
    auto banner = FindElement(tree, "AdBanner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->rect, (PixelRect{0, 1920 - 150, 1080, 150}));
    EXPECT_EQ(ads.BannerView()->SizeDelta().y, 100);  // 150 window pixels at 1.5 pixels a unit

    // Its strip takes the taps on it; the page above it still gets its own.
    Tap(540, 1920 - 75);
    // The tap at y = 1845 is inside the strip, which starts at 1770. The one at 1620 is above it
    // and reaches the page.
    EXPECT_TRUE(clicks.empty());
    Tap(540, 1920 - 300);
    EXPECT_THAT(clicks, ElementsAre("PageButton"));

    ads.HideBanner();
    EXPECT_FALSE(ads.BannerWanted());
    EXPECT_FALSE(FindElement(tree, "AdBanner"));
    Tap(540, 1920 - 75);
    EXPECT_THAT(clicks, ElementsAre("PageButton", "PageButton"));

    ads.ShowBanner("banner-unit", 300);
    EXPECT_EQ(FindElement(tree, "AdBanner")->rect, (PixelRect{0, 1920 - 300, 1080, 300}));

    // A smaller window: the same pixels are more units, and the strip follows by itself.
    tree.SetCanvas({720, 1280}, 0.75f);
    // The scale is now 0.75, so the window is 540 x 960 pixels and the 300-pixel strip needs 300 /
    // 0.75 = 400 units. The frame gives the strip its chance to adjust, as ShowBanner isn't called
    // again.
    Frame();
    EXPECT_EQ(FindElement(tree, "AdBanner")->rect, (PixelRect{0, 960 - 300, 540, 300}));
    EXPECT_EQ(ads.BannerView()->SizeDelta().y, 400);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AdPresenterTest, TheBannerSitsOnTheLowerEdgeOfTheSafeArea) {
    // 48 rendering pixels of gesture bar at the bottom, two window pixels to each.
    ScreenMetrics metrics;
    metrics.safeArea = {{0, 48}, {720, 1232}};
    metrics.windowPixelsPerPixel = 2;
    DependencyContainer::Instance().Register<ScreenMetrics>(metrics);
    tree.SetCanvas({720, 1280}, 2);
    ads.Attach(tree);

    ads.ShowBanner("banner-unit", 200);
    // The 48 pixels below the safe area are 96 window pixels, so the strip starts at 2560 - 96 -
    // 200 = 2264 and ends where the gesture bar begins.
    EXPECT_EQ(FindElement(tree, "AdBanner")->rect, (PixelRect{0, 2560 - 96 - 200, 1440, 200}));
    // The metrics are a local variable, so their registration has to end before they go out of
    // scope.
    DependencyContainer::Instance().Unregister<ScreenMetrics>(metrics);
}

TEST_F(AdPresenterTest, ABannerHeightThatIsNoHeightIsRefusedWithAReason) {
    ads.Attach(tree);
    // NaN and infinity are listed because simple comparisons miss them: NaN is neither above nor
    // below zero, and infinity is above it.
    for (float height : {0.0f, -100.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()}) {
        // Cleared for each height, so that the count of one below belongs to this call alone.
        log.errors.clear();
        ads.ShowBanner("banner-unit", height);
        EXPECT_FALSE(ads.BannerWanted()) << height;
        EXPECT_EQ(ads.BannerView(), nullptr) << height;
        ASSERT_EQ(log.errors.size(), 1u) << height;
        EXPECT_NE(log.errors[0].find("banner-unit"), std::string::npos) << log.errors[0];
    }
}

// --- full-screen adverts ---

TEST_F(AdPresenterTest, AnInterstitialCoversDialogsAndTheLoadingIndicatorUntilItsCloseButton) {
    ads.Attach(tree);  // before the screens, as the host does
    MainScreen main = BuildMainScreen(true);
    Frame();
    // The middle of the DialogOk button, which spans 260 to 460 and 600 to 680 units. The same
    // point is tapped again at the end to show that the button works once the advert has gone.
    const PixelPoint ok = Px(360, 640);

    int closed = 0;
    AdOverlay::Callbacks callbacks;
    callbacks.onClosed = [&closed] { ++closed; };
    auto overlay = AdOverlay::Create(AdOverlayKind::Interstitial, "interstitial-unit", callbacks);
    ads.Present(overlay);
    overlay->Start();
    EXPECT_TRUE(ads.Showing());

    Tap(ok.x, ok.y);
    Tap(540, 1900);
    EXPECT_TRUE(clicks.empty()) << "a tap went through the advert";
    ASSERT_NE(tree.HitTest(ok), nullptr);
    // The overlay itself is hit, not a view inside it: it covers the free area and swallows the
    // taps there.
    EXPECT_EQ(tree.HitTest(ok)->Path(), "Root/AdLayer/AdOverlay");

    // The loading indicator comes up, the game blocks its own input, a screen is added: the
    // advert stays on top and its close button keeps working.
    main.loading->SetActive(true);
    main.ui->GetOpacityGroup()->SetInteractable(false);
    ButtonBox(tree.Root(), "LateScreen", 0, 0, 720, 1280);
    Frame();
    // The last child of the root lies on top. LateScreen was added after the layer, so the layer
    // has to move behind it in the child order during the frame.
    EXPECT_EQ(tree.Root().Child(tree.Root().ChildCount() - 1).Name(), "AdLayer");
    const auto elements = QueryInputElements(tree);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].path, "Root/AdLayer/AdOverlay/Frame/AdCloseButton");
    EXPECT_TRUE(elements[0].interactable);

    TapElement("AdCloseButton");
    EXPECT_TRUE(overlay->IsClosed());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(ads.OverlayView(), nullptr);
    EXPECT_FALSE(FindElement(tree, "AdCloseButton"));
    // The tap that closed the advert must not also press LateScreen, which lies right beneath it.
    EXPECT_TRUE(clicks.empty());

    // Gone: the screen below takes taps again.
    tree.Root().Find("LateScreen")->Destroy();
    main.loading->SetActive(false);
    main.ui->GetOpacityGroup()->SetInteractable(true);
    Frame();
    Tap(ok.x, ok.y);
    EXPECT_THAT(clicks, ElementsAre("DialogOk"));
}

TEST_F(AdPresenterTest, ARewardedVideoCountsDownOnRealTimeAndGrantsAtFiveSeconds) {
    ads.Attach(tree);
    Frame();
    int rewards = 0, closed = 0;
    AdOverlay::Callbacks callbacks;
    callbacks.onReward = [&rewards] { ++rewards; };
    callbacks.onClosed = [&closed] { ++closed; };
    auto overlay = AdOverlay::Create(AdOverlayKind::Rewarded, "video-unit", callbacks);
    ads.Present(overlay);
    overlay->Start();
    const int64_t start = RealNow();

    // Each text with the moment, after the start, of the first frame that showed it.
    std::vector<std::pair<std::string, int64_t>> shown{{CountdownText(), 0}};
    // Runs one second past the grant, so that a second reward or a further change of text would be
    // seen.
    while (RealNow() - start < 6 * kSecondUs) {
        Frame();
        const int64_t at = RealNow() - start;
        if (at < 5 * kSecondUs) {
            ASSERT_EQ(rewards, 0) << "rewarded early, at " << at << " us";
        }
        // Stores a text when it differs from the last one, which leaves one entry per change along
        // with its time.
        if (CountdownText() != shown.back().first) shown.emplace_back(CountdownText(), at);
    }
    ASSERT_EQ(shown.size(), 6u);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Entry 0 is "Reward in 5", entry 4 is "Reward in 1" and entry 5 is the granted text.
        EXPECT_EQ(shown[i].first, i < 5 ? "Reward in " + std::to_string(5 - i) : "Reward granted");
        // A text must appear in the first frame at or after its second. "Reward in 3" is entry 2,
        // so it is due from 2 s up to, but not including, 2 s plus one frame.
        EXPECT_GE(shown[i].second, static_cast<int64_t>(i) * kSecondUs) << shown[i].first;
        EXPECT_LT(shown[i].second, static_cast<int64_t>(i) * kSecondUs + VirtualClock::kFrameUs) << shown[i].first;
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.OverlayView()->Find("Frame/AdProgress/Fill")->AnchorMax().x, 1);

    // Granted, the video waits for the player to close it.
    EXPECT_TRUE(ads.Showing());
    EXPECT_FALSE(ads.CountingDown());
    EXPECT_EQ(closed, 0);
    TapElement("AdCloseButton");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.OverlayView(), nullptr);
}

TEST_F(AdPresenterTest, AVideoClosedBeforeItsEndGrantsNothing) {
    ads.Attach(tree);
    // Closes at once, midway, and 100 ms before the reward would be due.
    for (int64_t closeAtMs : {0, 2500, 4900}) {
        SCOPED_TRACE(closeAtMs);
        Frame();
        int rewards = 0, closed = 0;
        AdOverlay::Callbacks callbacks;
        callbacks.onReward = [&rewards] { ++rewards; };
        callbacks.onClosed = [&closed] { ++closed; };
        auto overlay = AdOverlay::Create(AdOverlayKind::Rewarded, "video-unit", callbacks);
        ads.Present(overlay);
        overlay->Start();
        const int64_t start = RealNow();
        while (RealNow() - start < closeAtMs * 1000) Frame();
        EXPECT_TRUE(ads.CountingDown());

        TapElement("AdCloseButton");
        EXPECT_TRUE(overlay->IsClosed());
        EXPECT_FALSE(overlay->RewardGranted());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(ads.OverlayView(), nullptr);
        while (RealNow() - start < 7 * kSecondUs) Frame();
        // Time has by now run to 7 s, well past the five-second mark, so a countdown still running
        // after the close would have granted here.
        EXPECT_EQ(rewards, 0);
        EXPECT_FALSE(tree.IsAnimating()) << "the video's kite still flies";
    }
}

TEST_F(AdPresenterTest, TheElementQueryNamesTheCloseButtonOnlyWhileAnAdvertIsUp) {
    ads.Attach(tree);
    BuildMainScreen(true);
    ads.ShowBanner("banner-unit", 150);
    // The second pass begins by checking that the first one left no close button behind.
    for (AdOverlayKind kind : {AdOverlayKind::Interstitial, AdOverlayKind::Rewarded}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_FALSE(FindElement(tree, "AdCloseButton"));
        auto overlay = AdOverlay::Create(kind, "unit", {});
        ads.Present(overlay);
        overlay->Start();
        Frame();

        const auto elements = QueryInputElements(tree);
        ASSERT_FALSE(elements.empty());
        const InputElement& close = elements[0];  // topmost
        EXPECT_EQ(close.path, "Root/AdLayer/AdOverlay/Frame/AdCloseButton");
        EXPECT_EQ(close.kind, InputElement::Kind::Button);
        EXPECT_EQ(close.handler, "OnAdCloseButtonClicked");
        EXPECT_TRUE(close.interactable);
        // 72 units at 1.5 pixels per unit.
        EXPECT_EQ(close.rect.width, 108);  // 72 units
        EXPECT_EQ(close.rect.height, 108);
        EXPECT_EQ(elements[1].path, "Root/AdLayer/AdOverlay");  // the blocker over everything else

        // Closed from the advert's side (the network, or a scripted player): the views go at once.
        overlay->Close();
        // Checked before any frame runs, because the views must be gone as soon as Close returns.
        EXPECT_FALSE(FindElement(tree, "AdCloseButton"));
        EXPECT_EQ(ads.OverlayView(), nullptr);
        Frame();
    }
    EXPECT_TRUE(FindElement(tree, "AdBanner")) << "the banner stays through the full-screen adverts";
}

TEST_F(AdPresenterTest, AdvertsAskedForBeforeTheTreeShowOnAttach) {
    View loose("Loose");
    // A view that belongs to no tree is refused, and the presenter stays usable for the real
    // attach below.
    EXPECT_THROW(ads.Attach(loose), std::invalid_argument);

    Frame();
    auto overlay = AdOverlay::Create(AdOverlayKind::Rewarded, "video-unit", {});
    ads.ShowBanner("banner-unit", 150);
    ads.Present(overlay);
    overlay->Start();
    EXPECT_FALSE(ads.IsAttached());
    EXPECT_TRUE(ads.Showing());
    // 70 frames last more than one second but less than two, so the view built on attach must read
    // 4. It would read 5 if the countdown started only when the views appear.
    Frames(70);  // the countdown runs meanwhile

    ads.Attach(tree);
    ASSERT_NE(ads.OverlayView(), nullptr);
    EXPECT_EQ(CountdownText(), "Reward in 4");
    EXPECT_EQ(FindElement(tree, "AdBanner")->rect.height, 150);
    // The banner is below the full-screen advert in the layer.
    EXPECT_EQ(ads.LayerView()->Child(0).Name(), "AdBanner");

    // Attaching elsewhere moves the layer, advert and all.
    View& other = tree.Root().CreateChild("Other");
    ads.Attach(other);
    Frame();
    EXPECT_EQ(ads.LayerView()->Parent(), &other);
    EXPECT_NE(ads.OverlayView(), nullptr);
    // Counts the layers left directly under the root. Zero shows that the layer was moved to its
    // new parent and not built a second time.
    size_t layers = 0;
    for (size_t i = 0; i < tree.Root().ChildCount(); ++i) layers += tree.Root().Child(i).Name() == "AdLayer";
    EXPECT_EQ(layers, 0u);
}

TEST_F(AdPresenterTest, ThePresenterOutlivesItsTreeAndDetachesCleanly) {
    {
        // Destroyed at the end of this block together with the views the presenter put in it. The
        // presenter has to notice, since the banner calls that follow would otherwise reach dead
        // views.
        ViewTree shortLived(scheduler);
        ads.Attach(shortLived);
        ads.ShowBanner("banner-unit", 150);
        EXPECT_TRUE(ads.IsAttached());
    }
    EXPECT_FALSE(ads.IsAttached());
    ads.HideBanner();
    ads.ShowBanner("banner-unit", 120);
    ads.Present(AdOverlay::Create(AdOverlayKind::Interstitial, "interstitial-unit", {}));

    ads.Attach(tree);
    // Both adverts were asked for while there was no tree, and attaching builds their views.
    EXPECT_NE(ads.BannerView(), nullptr);
    EXPECT_NE(ads.OverlayView(), nullptr);

    // Detaching also gives up the advert being shown. No screen was built in this test, so a child
    // left under the root would be the presenter's layer.
    ads.Detach();
    EXPECT_FALSE(ads.Showing());
    Frame();
    EXPECT_EQ(tree.Root().ChildCount(), 0u);
}

TEST_F(AdPresenterTest, TheAdvertsAreDrawnLastWithTheirPicturesAndTexts) {
    BuildMainScreen(true);
    ads.Attach(tree);
    ads.ShowBanner("banner-unit", 150);
    auto overlay = AdOverlay::Create(AdOverlayKind::Interstitial, "interstitial-unit", {});
    ads.Present(overlay);
    Frame();

    tree.Draw(renderer);
    const auto& calls = renderer.LastFrame();
    // Gives the position of the first matching draw call, and a later position means drawn on top.
    // A missing call gives -1, which fails the comparisons below because the dialog's position is
    // at least 0.
    auto indexOf = [&](DrawCall::Kind kind, std::string_view what) -> int {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == kind && (kind == DrawCall::Kind::Text ? calls[i].text : calls[i].texture) == what)
                return static_cast<int>(i);
        return -1;
    };
    // The dialog button is recognised by the fill colour it got in BuildMainScreen. The last such
    // fill is kept, which makes the comparisons as strict as possible.
    int dialogOk = -1;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == DrawCall::Kind::Fill && calls[i].color == (Color{0.2f, 0.6f, 0.6f, 1}))
            dialogOk = static_cast<int>(i);
    ASSERT_GE(dialogOk, 0);

    const int teaCup = indexOf(DrawCall::Kind::Texture, "Textures/Ads/TeaCup");
    const int scones = indexOf(DrawCall::Kind::Texture, "Textures/Ads/Scones");
    const int close = indexOf(DrawCall::Kind::Texture, "Textures/Ads/AdClose");
    EXPECT_GT(teaCup, dialogOk);
    EXPECT_GT(scones, teaCup) << "the banner is under the full-screen advert";
    EXPECT_GT(close, dialogOk);
    EXPECT_GT(indexOf(DrawCall::Kind::Texture, "Textures/Ads/AdBadge"), dialogOk);
    EXPECT_GT(indexOf(DrawCall::Kind::Text, "Larkspur Tea Co."), teaCup);
    EXPECT_GT(indexOf(DrawCall::Kind::Text, "Marigold Bakery"), teaCup);
    EXPECT_GT(indexOf(DrawCall::Kind::Text, "Ad"), dialogOk);
    // Guards the index into the calls on the next line, which -1 would break.
    ASSERT_GE(close, 0);
    EXPECT_EQ(calls[close].quad.rect, FindElement(tree, "AdCloseButton")->rect);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// The desktop network, its service and this presenter together, as the game runs them: a
// rewarded video watched to its end earns the reward, one closed early does not.
TEST(AdPresenterWithNetworkTest, VideosShownByTheDesktopNetworkAreWatchedAndClosedThroughTheTree) {
    TestWorld world;
    world.settings.AndroidAdMobMovieId = "video-unit";
    RecordingSystemServices system("ja_JP.UTF-8");
    HeadlessTextMeasurer measurer;
    ViewTree tree(world.scheduler);
    tree.SetTextMeasurer(&measurer);
    ViewAdPresenter ads;
    ads.Attach(tree);

    DesktopSdksOptions options;
    options.dataFolder = world.dir.Path();
    options.steppedAdNetwork = true;
    DesktopSdks sdks(system, ads, options);
    GameServices services(system, sdks);
    services.Register();
    // The services run first, then the clock moves by one frame, then the tree runs. Time advances
    // here by hand, so loads and countdowns progress as frames are run.
    auto frame = [&] {
        services.Frame();
        world.clock.Advance(VirtualClock::kFrameUs);
        tree.RunFrame();
    };
    auto tapClose = [&] {
        auto close = FindElement(tree, "AdCloseButton");
        ASSERT_TRUE(close);
        const PixelPoint p = CenterOf(close->rect);
        // Posted events are handled when the tree runs, so the frame below is part of the tap.
        tree.PostPointer({PointerEvent::Type::Down, p});
        tree.PostPointer({PointerEvent::Type::Up, p});
        frame();
    };

    // Declared after the services, so it is destroyed before them and before anything its tasks
    // refer to.
    TaskScope scope;
    scope.Spawn(services.Advertising().InitializeAsync());
    for (int i = 0; i < 600 && !services.Advertising().IsMovieRewardLoaded(); ++i) frame();
    ASSERT_TRUE(services.Advertising().IsMovieRewardLoaded());

    for (bool watchToTheEnd : {true, false}) {
        SCOPED_TRACE(watchToTheEnd);
        // A video is shown once, so the second pass waits here for the next one to load. In the
        // first pass it is already there.
        for (int i = 0; i < 600 && !services.Advertising().IsMovieRewardLoaded(); ++i) frame();
        // Empty means that the show is still running, which a plain bool couldn't tell apart from
        // a finished show without a reward.
        std::optional<bool> result;
        // The service and the result are passed as parameters, not captured: the lambda object is
        // gone after this statement, while the coroutine still runs and would read its captures
        // from it.
        scope.Spawn([](AdvertisingService& a, std::optional<bool>& out) -> Task<void> {
            out = co_await a.ShowMovieAsync(true);
        }(services.Advertising(), result));
        for (int i = 0; i < 60 && !ads.Showing(); ++i) frame();
        ASSERT_TRUE(ads.Showing());

        const int64_t shown = world.scheduler.Now(TimeBase::Real);
        // 5.1 s is just past the reward, and 2 s is well before it.
        const int64_t watchUs = watchToTheEnd ? 5 * kSecondUs + 100'000 : 2 * kSecondUs;
        while (world.scheduler.Now(TimeBase::Real) - shown < watchUs) frame();
        EXPECT_EQ(ads.CountingDown(), !watchToTheEnd);
        tapClose();
        // The awaiting task resumes some frames after the tap, so the result is given up to 60
        // frames to arrive.
        for (int i = 0; i < 60 && !result; ++i) frame();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, watchToTheEnd);
        EXPECT_FALSE(FindElement(tree, "AdCloseButton"));
    }
    ads.Detach();
}

}  // namespace
}  // namespace larkspur::testing
