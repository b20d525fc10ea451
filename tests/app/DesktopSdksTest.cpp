/*
 * Runs the desktop SDKs and the game services on top of them against scripted ads and recorded
 * system calls. The first test steps frame by frame from remote values through ad loading to a
 * rewarded video, the review page and the analytics log. The second takes everything down while a
 * threaded ad network still has loads pending. The services must be registered before the static
 * lookups can find them, and must be gone from there once the set is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "app/DesktopSdks.h"
#include "model/DependencyObject.h"
#include "platform/ads/ScriptedAdPresenter.h"
#include "platform/native/RecordingSystemServices.h"
#include "services/GameServices.h"
#include "services/Services.h"
#include "tests/services/ServicesWorld.h"

namespace larkspur::testing {
namespace {

using namespace std::chrono_literals;

// The desktop's SDKs with the game's services on them, as the host holds them: the services go
// first, the SDKs they talk to after.
struct DesktopSet {
    DesktopSet(ISystemServices& system, IAdPresenter& presenter, DesktopSdksOptions options)
        : sdks(system, presenter, std::move(options)), services(system, sdks) {
        services.Register();
    }
    void Frame() { services.Frame(); }
    AdvertisingService& Advertising() { return services.Advertising(); }
    FirebaseService& Firebase() { return services.Firebase(); }
    NativeService& Native() { return services.Native(); }
    MainThread& Main() { return services.Main(); }

    // The order of these two members matters: sdks is built first because services takes it in its
    // constructor, and destruction runs the other way round.
    DesktopSdks sdks;
    GameServices services;
};

// The desktop set as the program puts it together, on a stepped ad network.
TEST(DesktopSdksTest, AStartUpFromRemoteValuesToAWatchedVideo) {
    TestWorld world;
    world.settings.AndroidAdMobInterstitialId = "interstitial-unit";
    world.settings.AndroidAdMobMovieId = "video-unit";
    world.settings.AndroidApplicationUri = "https://play.google.com/store/apps/details?id=com.example.larkspur";
    // Written before the services exist, so that Firebase's start-up finds it. The 60 comes back
    // below as an interstitial interval of 60 s.
    std::ofstream(world.dir.Path() / "remote-config.json") << R"({"interstitial_interval": 60})";
    RecordingSystemServices system("fr_FR.UTF-8");
    // Set 200 above the reward countdown, so that the video shown below earns its reward.
    ScriptedAdPresenter presenter(AdOverlay::RewardCountdownMs + 200);
    {
        DesktopSdksOptions options;
        options.dataFolder = world.dir.Path();
        options.steppedAdNetwork = true;
        DesktopSet services(system, presenter, options);
        EXPECT_EQ(&Services::Firebase(), &services.Firebase());
        EXPECT_EQ(static_cast<IAnalyticsService*>(&DependencyObject::Firebase()), &services.Firebase());

        auto frame = [&] {
            services.Frame();
            world.Frame();
        };
        // Drives a task to its end by stepping frames, at most 2000, so one that never finishes
        // fails the test and does not hang it. The wrapping lambda takes the task and the flag as
        // parameters because those live in the coroutine's frame, while captures would go with the
        // temporary lambda at the first suspension.
        auto run = [&](auto task) {
            // Declared before scope and so destroyed after it, which keeps the coroutine's
            // reference to it valid.
            bool done = false;
            TaskScope scope;
            scope.Spawn([](decltype(task) t, bool& d) -> Task<void> {
                co_await std::move(t);
                d = true;
            }(std::move(task), done));
            for (int i = 0; i < 2000 && !done; ++i) frame();
            EXPECT_TRUE(done);
        };

        run(services.Firebase().InitializeAsync());
        EXPECT_TRUE(services.Firebase().IsInitialized());
        EXPECT_EQ(services.Advertising().InterstitialInterval(), 60s);
        EXPECT_TRUE(services.Advertising().RequiredConsent());  // France

        run(services.Advertising().InitializeAsync());
        // Initialisation can finish before a video is there; the load needs further frames.
        for (int i = 0; i < 600 && !services.Advertising().IsMovieRewardLoaded(); ++i) frame();
        ASSERT_TRUE(services.Advertising().IsMovieRewardLoaded());

        bool rewarded = false;
        run([](AdvertisingService& ads, bool& out) -> Task<void> { out = co_await ads.ShowMovieAsync(true); }(
                                                       services.Advertising(), rewarded));
        EXPECT_TRUE(rewarded);

        services.Native().Initialize();
        services.Native().OpenReviewPage();
        EXPECT_EQ(system.openedUrls.back(), "https://play.google.com/store/apps/details?id=com.example.larkspur");

        // Read while the services are still alive, so the login event must already be in the file
        // without a shutdown to flush it.
        std::ifstream log(world.dir.Path() / "analytics.log");
        std::string first;
        std::getline(log, first);
        EXPECT_NE(first.find(R"("event":"login")"), std::string::npos);
    }
    // Both the concrete type and the interface must be gone, or later lookups would reach a
    // destroyed service.
    EXPECT_EQ(DependencyContainer::Instance().Resolve<AdvertisingService>(), nullptr);
    EXPECT_EQ(DependencyContainer::Instance().Resolve<IAnalyticsService>(), nullptr);
}

TEST(DesktopSdksTest, TheThreadedNetworkShutsDownWithLoadsStillOnTheirWay) {
    TestWorld world;
    world.settings.AndroidAdMobInterstitialId = "interstitial-unit";
    world.settings.AndroidAdMobMovieId = "video-unit";
    RecordingSystemServices system;
    ScriptedAdPresenter presenter;
    DesktopSdksOptions options;
    options.dataFolder = world.dir.Path();
    options.ads.initializeDelayMs = 0;
    // Initialisation is immediate but a load takes 60 s. The loop below waits 1000 times 50 ms, 50
    // s in all, so the loads are still pending when the services go.
    options.ads.loadDelayMs = 60'000;
    // Held by pointer so that the test picks the moment of destruction, while the presenter and
    // the system are still there.
    auto services = std::make_unique<DesktopSet>(system, presenter, options);
    TaskScope scope;
    scope.Spawn(services->Advertising().InitializeAsync());
    for (int i = 0; i < 1000 && !services->Advertising().Initialized(); ++i) {
        services->Main().WaitForPost(std::chrono::milliseconds(50));
        services->Frame();
        world.Frame();
    }
    ASSERT_TRUE(services->Advertising().Initialized());
    services.reset();  // two loads are still waiting on the worker
}

}  // namespace
}  // namespace larkspur::testing
