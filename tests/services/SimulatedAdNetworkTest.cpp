/*
 * Drives the simulated ad network through its public advert objects and checks what their
 * listeners hear, what the presenter shows and when. Virtual time moves frame by frame: a load
 * ends on the stepped worker, and its event reaches the listener when a later frame drains the
 * main-thread queue, so the tests wait a little longer than the load delay. The last test leaves
 * that world and runs the threaded worker on real time.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/ServicesWorld.h"

namespace larkspur::testing {
namespace {

// The network on its own, with listeners that write down what they heard.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    struct Heard {
        std::vector<std::string> events;
        std::optional<AdError> error;
    };

    // The callbacks keep a reference to the record, so it has to outlive the advert. The tests
    // declare it first, which makes it the last of the two to be destroyed.
    RewardedListener Listen(Heard& heard) {
        return RewardedListener{[&heard] { heard.events.push_back("loaded"); },
                                [&heard](const AdError& e) {
                                    heard.events.push_back("failed");
                                    heard.error = e;
                                },
                                [&heard](const AdReward&) { heard.events.push_back("reward"); },
                                [&heard] { heard.events.push_back("closed"); },
                                [&heard](const AdError& e) {
                                    heard.events.push_back("failedToShow");
                                    heard.error = e;
                                }};
    }

    ServicesWorld w;
};

TEST_F(SimulatedAdNetworkTest, ALoadIsDecidedAfterItsDelayByTheSwitchesOfThatMoment) {
    struct Case {
        const char* name;
        bool online;
        bool fill;
        std::optional<AdError::Code> error;
    };
    for (const Case c : {Case{"fill", true, true, std::nullopt}, Case{"no fill", true, false, AdError::Code::NoFill},
                         Case{"offline", false, true, AdError::Code::NetworkError}}) {
        Heard heard;
        auto video = w.ads.CreateRewarded("video-unit", Listen(heard));
        video->Load({});
        // The switches count when the load ends, not when it starts.
        w.network.SetOnline(c.online);
        w.ads.SetFill(c.fill);
        // 450 ms is short of the 500 ms delay. The further 100 ms below pass it, with room for the
        // frame that delivers the event.
        w.AdvanceMs(kLoadDelayMs - 50);
        EXPECT_TRUE(heard.events.empty()) << c.name;
        EXPECT_FALSE(video->IsLoaded()) << c.name;
        w.AdvanceMs(100);
        ASSERT_EQ(heard.events.size(), 1u) << c.name;
        EXPECT_EQ(heard.events[0], c.error ? "failed" : "loaded") << c.name;
        EXPECT_EQ(video->IsLoaded(), !c.error) << c.name;
        if (c.error) {
            EXPECT_EQ(heard.error->code, *c.error) << c.name;
            EXPECT_FALSE(heard.error->message.empty()) << c.name;
        }
        // The next case starts its load with both switches on again, so its outcome can come only
        // from the values set after Load.
        w.network.SetOnline(true);
        w.ads.SetFill(true);
    }
}

TEST_F(SimulatedAdNetworkTest, ADestroyedAdvertReportsNothing) {
    Heard heard;
    auto video = w.ads.CreateRewarded("video-unit", Listen(heard));
    video->Load({});
    video->Destroy();
    w.AdvanceMs(kLoadDelayMs * 2);
    EXPECT_TRUE(heard.events.empty());
    // Showing a destroyed rewarded video is answered through the listener at once, without a frame
    // in between. An interstitial that isn't loaded throws instead.
    video->Show();
    EXPECT_EQ(heard.events, std::vector<std::string>{"failedToShow"});
}

TEST_F(SimulatedAdNetworkTest, AVideoCountsDownFiveSecondsOfRealTimeBeforeItsReward) {
    Heard heard;
    auto video = w.ads.CreateRewarded("video-unit", Listen(heard));
    video->Load({});
    w.AdvanceMs(kLoadDelayMs + 50);
    video->Show();
    AdOverlay* overlay = w.presenter.Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Kind(), AdOverlayKind::Rewarded);
    EXPECT_EQ(overlay->SecondsLeft(), 5);
    EXPECT_FALSE(video->IsLoaded()) << "a video is shown once";

    // Seconds are rounded up: after 2.5 s the remaining 2.5 s read as 3, and after 4.9 s the
    // remaining 0.1 s reads as 1. Zero therefore appears together with the reward.
    w.AdvanceMs(2500);
    EXPECT_EQ(overlay->SecondsLeft(), 3);
    EXPECT_FALSE(overlay->RewardGranted());
    w.AdvanceMs(2400);
    EXPECT_EQ(overlay->SecondsLeft(), 1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"loaded"});
    w.AdvanceMs(200);
    EXPECT_TRUE(overlay->RewardGranted());
    EXPECT_EQ(overlay->SecondsLeft(), 0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "reward"}));
    EXPECT_FALSE(overlay->IsClosed()) << "the player closes it";

    EXPECT_TRUE(w.presenter.TapClose());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "reward", "closed"}));
    EXPECT_EQ(w.presenter.Current(), nullptr);
    EXPECT_FALSE(w.presenter.TapClose());
}

TEST_F(SimulatedAdNetworkTest, AVideoClosedEarlyEarnsNothingEvenWhenItsTimeLaterComes) {
    Heard heard;
    auto video = w.ads.CreateRewarded("video-unit", Listen(heard));
    video->Load({});
    w.AdvanceMs(kLoadDelayMs + 50);
    video->Show();
    // Shared ownership keeps the overlay readable after Close, when the presenter no longer has to
    // hold it.
    auto overlay = w.presenter.Current()->shared_from_this();
    int changes = 0;
    auto sub = overlay->Changed().Subscribe([&](const bool&) { ++changes; });
    w.AdvanceMs(4000);
    overlay->Close();
    // A second Close must do nothing. The single "closed" event and the single change counted
    // below prove it, and they also show that passing the five-second mark later notifies nobody.
    overlay->Close();
    w.AdvanceMs(3000);
    EXPECT_FALSE(overlay->RewardGranted());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialShowsOnceAndOnlyWhenLoaded) {
    int closed = 0;
    auto ad = w.ads.CreateInterstitial("interstitial-unit", InterstitialListener{{}, [&] { ++closed; }});
    EXPECT_THROW(ad->Show(), std::logic_error);
    ad->Load({});
    w.AdvanceMs(kLoadDelayMs + 50);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ASSERT_NE(w.presenter.Current(), nullptr);
    EXPECT_EQ(w.presenter.Current()->Kind(), AdOverlayKind::Interstitial);
    EXPECT_EQ(w.presenter.Current()->SecondsLeft(), 0);
    // Showing used up the load, so another Show throws even while the first advert is still up.
    EXPECT_THROW(ad->Show(), std::logic_error);
    w.presenter.TapClose();
    EXPECT_EQ(closed, 1);
}

TEST_F(SimulatedAdNetworkTest, TheBannerStripIsShownOnlyWhileLoadedAndWanted) {
    int loaded = 0;
    auto banner = w.ads.CreateBanner("banner-unit", BannerSize::FullWidthAdaptive, AdPosition::Bottom,
                                     BannerListener{[&] { ++loaded; }, {}});
    // The wish to be shown is remembered: the strip appears when the load lands, without a second
    // Show.
    banner->Show();
    banner->Load({});
    EXPECT_FALSE(w.presenter.BannerVisible()) << "nothing to show before it has loaded";
    w.AdvanceMs(kLoadDelayMs + 50);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(w.presenter.BannerVisible());
    banner->Hide();
    EXPECT_FALSE(w.presenter.BannerVisible());
    banner->Show();
    EXPECT_TRUE(w.presenter.BannerVisible());
    banner->Destroy();
    EXPECT_FALSE(w.presenter.BannerVisible());
    // Destroying the banner is final, and a later Show doesn't bring the strip back.
    banner->Show();
    EXPECT_FALSE(w.presenter.BannerVisible());
}

TEST_F(SimulatedAdNetworkTest, TheBannerIsFiftyDpOfAPhoneWideScreen) {
    // The screen counts as 360 dp wide, so a 720-pixel width has 2 pixels per dp and 50 dp become
    // 100 pixels.
    EXPECT_EQ(SimulatedAdNetwork::BannerHeightFor(720), 100.0f);
    EXPECT_EQ(SimulatedAdNetwork::BannerHeightFor(1080), 150.0f);
    EXPECT_EQ(SimulatedAdNetwork::BannerHeightFor(360), 50.0f);
    auto banner = w.ads.CreateBanner("banner-unit", BannerSize::FullWidthAdaptive, AdPosition::Bottom, {});
    // A banner that already exists follows the new width, even before any load: 1440 / 360 = 4,
    // times 50 gives 200.
    w.ads.SetScreenWidth(1440);
    EXPECT_EQ(banner->GetHeightInPixels(), 200.0f);
}

TEST_F(SimulatedAdNetworkTest, AnEmptyUnitIdIsAnInvalidRequest) {
    Heard heard;
    auto video = w.ads.CreateRewarded("", Listen(heard));
    video->Load({});
    // The network is online with fill by default, so the empty id is the sole cause of this
    // failure.
    w.AdvanceMs(kLoadDelayMs + 50);
    ASSERT_TRUE(heard.error);
    EXPECT_EQ(heard.error->code, AdError::Code::InvalidRequest);
}

TEST(ThreadAdWorkerTest, RunsJobsOffTheCallersThreadInDueOrder) {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        ThreadAdWorker worker;
        // Posted first but due 30 ms later than the next job, so the expected order 1, 2 shows
        // sorting by due time rather than by posting.
        worker.Post(30, [&] {
            std::lock_guard lock(mutex);
            order.push_back(2);
            threads.push_back(std::this_thread::get_id());
            cv.notify_all();
        });
        worker.Post(0, [&] {
            std::lock_guard lock(mutex);
            order.push_back(1);
            threads.push_back(std::this_thread::get_id());
            cv.notify_all();
        });
        std::unique_lock lock(mutex);
        // The predicate also covers jobs that finished before the wait began. Ten seconds is just
        // a limit for a failing run.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return order.size() == 2; }));
        worker.Post(60'000, [&] { order.push_back(99); });  // dropped with the worker
    }
    // The worker's scope has ended, so the vectors are read without the lock. They are declared
    // outside that scope because its jobs write to them.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace larkspur::testing
