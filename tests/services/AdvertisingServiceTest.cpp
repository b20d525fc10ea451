/*
 * Drives the advertising service through a simulated world in which time, connectivity, advert
 * loads and the screen move when a test says so. Most tests initialise the service, let loads
 * finish, then count requests per advert format and look at what the presenter was given. A load
 * result travels from the worker through the main thread's queue to the service, so nothing
 * arrives until frames or time are advanced. Parameterised suites repeat the personalisation,
 * retry and region rules over several inputs. The last test swaps the simulated worker for a real
 * thread and drains the queue by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/ads/AdWorker.h"
#include "tests/services/ServicesWorld.h"
#include "tests/support/TestNames.h"

namespace larkspur::testing {
namespace {

using namespace std::chrono_literals;

class AdvertisingServiceTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so clock, request log and service
    // start afresh and no test depends on another.
    ServicesWorld w;
    // Dereferences the pointer on each call, so it follows a replaced service, but must not be
    // called while w.advertising is empty.
    AdvertisingService& ads() { return *w.advertising; }
};

TEST_F(AdvertisingServiceTest, InitialisationRequestsAnInterstitialAndVideosButNoBanner) {
    EXPECT_FALSE(ads().Initialized());
    w.InitializeAds();
    EXPECT_EQ(w.RequestCount(AdFormat::Interstitial), 1u);
    EXPECT_EQ(w.RequestCount(AdFormat::Rewarded), 1u);
    EXPECT_EQ(w.RequestCount(AdFormat::Banner), 0u);

    // The first video loads, so a second is asked for; once that one loads, no third.
    w.CompleteLoads();
    EXPECT_EQ(w.RequestCount(AdFormat::Rewarded), 2u);
    // MovieCount includes a video still loading: one loaded plus one on its way makes 2.
    // IsMovieRewardLoaded is the check for one that can be shown.
    EXPECT_EQ(ads().MovieCount(), 2u);
    w.CompleteLoads();
    // Leaves four load delays for an unwanted third request to turn up before the count is checked
    // again.
    w.AdvanceMs(kLoadDelayMs * 4);
    EXPECT_EQ(w.RequestCount(AdFormat::Rewarded), 2u);
    EXPECT_EQ(ads().MovieCount(), 2u);
    EXPECT_TRUE(ads().IsMovieRewardLoaded());
    EXPECT_EQ(w.ads.Requests(AdFormat::Rewarded).front().unitId, "video-unit");
}

// The SDK start is observed through its effect: one start asks for one interstitial, so a second
// start would raise the count to 2.
TEST_F(AdvertisingServiceTest, InitialisingTwiceStartsTheSdkOnce) {
    w.RunVoid(ads().InitializeAsync());
    w.RunVoid(ads().InitializeAsync());
    w.SettleLoads();
    w.SettleLoads();
    EXPECT_EQ(w.RequestCount(AdFormat::Interstitial), 1u);
}

TEST_F(AdvertisingServiceTest, NothingShowsBeforeInitialisation) {
    EXPECT_FALSE(w.Run(ads().ShowInterstitialAsync()));
    EXPECT_FALSE(w.Run(ads().ShowMovieAsync(true)));
    // Before initialisation this records the wish alone: IsShowBanner turns true while no request
    // goes out.
    ads().ShowBanner();
    EXPECT_TRUE(ads().IsShowBanner());
    EXPECT_TRUE(w.ads.Requests().empty());
    EXPECT_TRUE(w.presenter.presented.empty());
}

TEST_F(AdvertisingServiceTest, InterstitialsShowAtMostOncePerIntervalOfRealTime) {
    // The overlay closes by itself after a second; w.Run waits for the show to finish and nobody
    // taps close here.
    w.presenter.closeAfterMs = 1000;
    w.InitializeAds();
    ads().SetInterstitialInterval(90s);

    struct Case {
        double atSecond;
        bool shows;
    };
    // With a 90-second interval, the show at 10 s blocks until about 100 s, so 60 s is refused and
    // 101 s is allowed. The refusal must not restart the interval: counted from 60 s it would last
    // until 150 s and the third case would fail.
    for (const Case c : {Case{10, true}, Case{60, false}, Case{101, true}}) {
        w.AdvanceToSecond(c.atSecond);
        w.SettleLoads();  // the next interstitial has loaded each time
        // The presenter's list grows through the whole loop, so each case is measured against the
        // size just before it.
        const size_t before = w.presenter.presented.size();
        EXPECT_EQ(w.Run(ads().ShowInterstitialAsync()), c.shows) << "at " << c.atSecond << " s";
        EXPECT_EQ(w.presenter.presented.size(), before + (c.shows ? 1 : 0)) << "at " << c.atSecond << " s";
    }
    // The value is a moment on the clock, not a remaining time: the last show at 101 s plus 90 s
    // gives about 191.
    EXPECT_NEAR(ads().ExpiredInterstitialInterval(), 101 + 90, 1.0);
}

TEST_F(AdvertisingServiceTest, AnInterstitialPausesTheSoundsAndAsksForTheNextOne) {
    w.InitializeAds();
    w.SettleLoads();
    // Declared before the scope and therefore destroyed after it, because the coroutine spawned
    // there writes to both through references.
    bool result = false;
    bool done = false;
    TaskScope scope;
    // The task and the references are passed as parameters because parameters live in the
    // coroutine frame. Captures would live in the lambda object, a temporary that is gone at the
    // end of this statement while the coroutine is still suspended.
    scope.Spawn([](Task<bool> show, bool& r, bool& d) -> Task<void> {
        r = co_await std::move(show);
        d = true;
    }(ads().ShowInterstitialAsync(), result, done));
    w.Frame();
    ASSERT_NE(w.presenter.Current(), nullptr);
    EXPECT_EQ(w.presenter.Current()->Kind(), AdOverlayKind::Interstitial);
    EXPECT_EQ(w.SoundPauses(), std::vector<std::string>{"pause all"});
    EXPECT_FALSE(done);

    ASSERT_TRUE(w.presenter.TapClose());
    // The close needs some frames to reach the waiting coroutine. The limit of three turns a show
    // that never finishes into a failed expectation instead of an endless loop.
    for (int i = 0; i < 3 && !done; ++i) w.Frame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(result);
    EXPECT_EQ(w.SoundPauses(), (std::vector<std::string>{"pause all", "unpause all"}));
    // One request came from initialisation and the other follows the show, since an interstitial
    // is used up once shown.
    EXPECT_EQ(w.RequestCount(AdFormat::Interstitial), 2u);
}

TEST_F(AdvertisingServiceTest, AnInterstitialNotLoadedYetIsSkipped) {
    w.InitializeAds();  // the load is still on its way
    EXPECT_FALSE(w.Run(ads().ShowInterstitialAsync()));
    EXPECT_TRUE(w.presenter.presented.empty());
    // The load check comes before the sounds are touched; a skipped advert must not leave a pause
    // behind.
    EXPECT_TRUE(w.SoundPauses().empty());
}

TEST_F(AdvertisingServiceTest, ComingBackShowsAnInterstitialUnlessThePlayerLeftThroughTheGame) {
    w.presenter.closeAfterMs = 500;
    w.InitializeAds();
    ads().SetInterstitialInterval(90s);
    w.SettleLoads();

    w.world.model->Resume();
    w.AdvanceMs(1000);
    EXPECT_EQ(w.presenter.presented.size(), 1u);

    // The player went to the store from the game: the way back shows nothing, once.
    w.AdvanceToSecond(200);
    w.SettleLoads();
    ads().SetIsSkipInterstitial(true);
    w.world.model->Pause();
    w.world.model->Resume();
    w.AdvanceMs(1000);
    EXPECT_EQ(w.presenter.presented.size(), 1u);
    // The return consumes the flag, so one trip out of the game suppresses one advert.
    EXPECT_FALSE(ads().IsSkipInterstitial());

    // The suppressed advert neither used up the loaded interstitial nor restarted the interval, so
    // the very next return shows it.
    w.world.model->Pause();
    w.world.model->Resume();
    w.AdvanceMs(1000);
    EXPECT_EQ(w.presenter.presented.size(), 2u);
}

TEST_F(AdvertisingServiceTest, AVideoClosedEarlyEarnsNothingAndANewOneIsAskedFor) {
    w.InitializeAds();
    w.SettleLoads();
    // The first round loads one video and triggers the request for the second; this round loads
    // that second one.
    w.SettleLoads();
    ASSERT_EQ(ads().MovieCount(), 2u);

    // Starts as true so that the false expected below must have been written by the coroutine.
    bool result = true;
    bool done = false;
    TaskScope scope;
    scope.Spawn([](Task<bool> show, bool& r, bool& d) -> Task<void> {
        r = co_await std::move(show);
        d = true;
    }(ads().ShowMovieAsync(true), result, done));
    w.AdvanceMs(2000);
    ASSERT_NE(w.presenter.Current(), nullptr);
    // Two seconds have played and three remain, so the close that follows comes before the reward
    // is earned.
    EXPECT_EQ(w.presenter.Current()->SecondsLeft(), 3);
    EXPECT_TRUE(ads().IsSkipInterstitial());  // a video takes the player out of the game too
    w.presenter.TapClose();
    for (int i = 0; i < 3 && !done; ++i) w.Frame();

    ASSERT_TRUE(done);
    EXPECT_FALSE(result);
    EXPECT_EQ(w.SoundPauses(), (std::vector<std::string>{"pause all", "unpause all"}));
    // Two requests filled the stock and the third replaces the video just used, although it earned
    // nothing.
    EXPECT_EQ(w.RequestCount(AdFormat::Rewarded), 3u);
    EXPECT_EQ(ads().MovieCount(), 2u);  // the one left, and the new one on its way
    // Zero means no reward interval has begun; an abandoned video must not lock the player out of
    // the next one.
    EXPECT_EQ(ads().ExpiredRewardInterval(), 0.0);
}

TEST_F(AdvertisingServiceTest, AVideoWatchedToTheEndEarnsTheRewardAndStartsTheRewardInterval) {
    // Half a second past the countdown, so the reward is already earned when the overlay closes by
    // itself.
    w.presenter.closeAfterMs = AdOverlay::RewardCountdownMs + 500;
    w.InitializeAds();
    ads().SetRewardInterval(60s);
    w.SettleLoads();

    EXPECT_TRUE(w.Run(ads().ShowMovieAsync(false)));
    // The service exposes the end of the interval; taking off its 60 seconds gives back the moment
    // of the reward.
    const double rewardedAt = ads().ExpiredRewardInterval() - 60;
    EXPECT_NEAR(rewardedAt, w.NowSeconds(), 1.0);

    // Within the interval only a caller that ignores it gets a video.
    w.SettleLoads();
    ASSERT_TRUE(ads().IsMovieRewardLoaded());
    // Loaded and available differ: a video can be in stock while the reward interval still forbids
    // offering it.
    EXPECT_FALSE(ads().IsMovieRewardAvailable());
    LogCapture log;
    // The argument says whether to ignore the interval: false is refused here, and true gets a
    // video a moment later from the same stock.
    EXPECT_FALSE(w.Run(ads().ShowMovieAsync(false)));
    EXPECT_TRUE(log.Contains("expiredRewardInterval=")) << "the refusal names both moments";
    EXPECT_TRUE(log.Contains(", now="));
    EXPECT_TRUE(w.Run(ads().ShowMovieAsync(true)));
}

TEST_F(AdvertisingServiceTest, LoadedVideosAreAnnouncedOnceTheRewardIntervalHasRunOut) {
    w.presenter.closeAfterMs = AdOverlay::RewardCountdownMs + 100;
    w.InitializeAds();
    ads().SetRewardInterval(60s);
    w.SettleLoads();
    w.SettleLoads();
    EXPECT_TRUE(w.Run(ads().ShowMovieAsync(true)));
    const double intervalEnds = ads().ExpiredRewardInterval();

    // Subscribing after the show keeps notices from the earlier loads out of the list, leaving
    // those caused by the replacement video.
    std::vector<std::pair<double, bool>> notices;
    auto subscription =
        ads().MovieRewardsLoaded().Subscribe([&](const bool& loaded) { notices.emplace_back(w.NowSeconds(), loaded); });
    w.SettleLoads();  // the replacement video loads during the interval
    EXPECT_TRUE(notices.empty());
    w.AdvanceToSecond(intervalEnds + 0.1);
    ASSERT_EQ(notices.size(), 1u);
    // The video loaded long before this, so the notice was held back and came at the end of the
    // interval, not at the load.
    EXPECT_NEAR(notices[0].first, intervalEnds, 0.05);
    EXPECT_TRUE(notices[0].second);
}

TEST_F(AdvertisingServiceTest, NoVideoLoadedMeansFalseAtOnce) {
    w.network.SetOnline(false);
    w.InitializeAds();
    w.SettleLoads();
    LogCapture log;
    EXPECT_FALSE(w.Run(ads().ShowMovieAsync(true)));
    // No video has earned a reward yet, so the logged interval end is 0 and the refusal comes from
    // the empty stock.
    EXPECT_TRUE(log.Contains("expiredRewardInterval=0, now="));
    EXPECT_TRUE(w.SoundPauses().empty());
    EXPECT_FALSE(ads().IsSkipInterstitial());
}

TEST_F(AdvertisingServiceTest, AFailedVideoBehindALoadedOneDoesNotBlockIt) {
    w.InitializeAds();
    w.CompleteLoads();  // the first has loaded, the second is on its way
    ASSERT_EQ(ads().MovieCount(), 2u);
    // The second video was requested before this line and still fails, so the fill setting counts
    // when a load completes, not when it is asked for.
    w.ads.SetFill(false);
    w.CompleteLoads();
    // A failed video leaves the count, which drops from 2 to 1, and the loaded one in front stays
    // usable.
    EXPECT_EQ(ads().MovieCount(), 1u);
    EXPECT_TRUE(ads().IsMovieRewardLoaded());

    w.ads.SetFill(true);
    w.AdvanceMs(AdvertisingService::RetryDelayMs + 100);
    w.SettleLoads();
    // The first video, the failed second and its retry make three requests; the loaded video is
    // not asked for again.
    EXPECT_EQ(w.RequestCount(AdFormat::Rewarded), 3u);
    EXPECT_EQ(ads().MovieCount(), 2u);
}

TEST_F(AdvertisingServiceTest, TheBannerAppearsWhenLoadedAndTheNavigatorLearnsItsHeightTenFramesLater) {
    w.InitializeAds();
    ads().ShowBanner();
    EXPECT_TRUE(ads().IsShowBanner());
    ASSERT_EQ(w.RequestCount(AdFormat::Banner), 1u);
    EXPECT_FALSE(w.presenter.BannerVisible());
    EXPECT_EQ(ads().BannerHeight(), 0.0f);

    int frames = 0;
    while (!w.presenter.BannerVisible() && frames++ < 600) w.Frame();
    EXPECT_EQ(w.presenter.BannerHeight(), 100.0f);  // 50 dp on a 720-px-wide screen
    EXPECT_EQ(ads().BannerHeight(), 0.0f);
    // The height is taken in the tenth frame, counting the one the load was reported in.
    frames = 1;
    while (ads().BannerHeight() == 0.0f && frames < 100) {
        w.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, AdvertisingService::BannerSettleFrames);
    EXPECT_EQ(ads().BannerHeight(), 100.0f);

    // Hiding keeps the loaded banner, which is why showing it again is immediate and sends no
    // request.
    ads().HideBanner();
    EXPECT_FALSE(ads().IsShowBanner());
    EXPECT_FALSE(w.presenter.BannerVisible());
    ads().ShowBanner();  // the same banner again, no new request
    EXPECT_TRUE(w.presenter.BannerVisible());
    EXPECT_EQ(w.RequestCount(AdFormat::Banner), 1u);
}

// --- personalisation ---

struct NpaCase {
    // Three states: yes, no, and empty for a player who has not answered. An explicit no is the
    // one that adds the npa extra; no answer is treated like yes.
    std::optional<bool> personalizable;
    bool carriesNpa;
};

// Adds GetParam through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class PersonalisationTest : public AdvertisingServiceTest, public ::testing::WithParamInterface<NpaCase> {};

TEST_P(PersonalisationTest, EveryRequestCarriesTheAnswer) {
    // Set before initialisation, as the first interstitial and video requests go out during it.
    w.world.data->SetIsPersonalizable(GetParam().personalizable);
    w.InitializeAds();
    ads().TestDeviceIds().insert("device-1");
    ads().ShowBanner();
    w.SettleLoads();
    const auto requests = w.ads.Requests();
    // Interstitial, first video, banner and second video: the loop below must see requests of all
    // three formats, not pass on a short list.
    ASSERT_GE(requests.size(), 4u);
    for (const auto& r : requests) {
        const std::string* npa = r.request.Extra("npa");
        EXPECT_EQ(npa != nullptr, GetParam().carriesNpa);
        // EXPECT_EQ does not end the test, so the pointer is checked again before it is read.
        if (npa) {
            EXPECT_EQ(*npa, "1");
        }
    }
    // The device id was added after the initialisation requests had gone out, so the check looks
    // at the latest request.
    EXPECT_EQ(requests.back().request.testDevices, std::set<std::string>{"device-1"});
}

INSTANTIATE_TEST_SUITE_P(Answers, PersonalisationTest,
                         ::testing::Values(NpaCase{false, true}, NpaCase{true, false}, NpaCase{std::nullopt, false}),
                         [](const auto& info) -> std::string {
                             // Emptiness is tested first because dereferencing an empty optional
                             // is undefined.
                             if (!info.param.personalizable) return "NotAnswered";
                             return *info.param.personalizable ? "Personalised" : "NotPersonalised";
                         });

TEST_F(AdvertisingServiceTest, AYesOnTheConsentPageRefreshesEveryAdvertWithoutNpa) {
    w.world.data->SetIsPersonalizable(false);
    w.InitializeAds();
    ads().ShowBanner();
    w.SettleLoads();
    // The second round brings in the second video, so its request is already part of the count
    // taken below.
    w.SettleLoads();
    ASSERT_TRUE(w.presenter.BannerVisible());
    const size_t before = w.ads.Requests().size();

    w.world.data->SetIsPersonalizable(true);
    ads().RefreshRequest();
    // The banner is gone until the next ShowBanner; interstitial and video are asked anew.
    EXPECT_FALSE(ads().IsShowBanner());
    EXPECT_FALSE(w.presenter.BannerVisible());
    // Both old videos are dropped, and the 1 is the new request still loading.
    EXPECT_EQ(ads().MovieCount(), 1u);
    const auto requests = w.ads.Requests();
    // No frame runs between the refresh and this check, so both requests must leave within
    // RefreshRequest itself, the interstitial first.
    ASSERT_EQ(requests.size(), before + 2);
    for (size_t i = before; i < requests.size(); ++i) EXPECT_EQ(requests[i].request.Extra("npa"), nullptr);
    EXPECT_EQ(requests[before].format, AdFormat::Interstitial);
    EXPECT_EQ(requests[before + 1].format, AdFormat::Rewarded);

    ads().ShowBanner();
    ASSERT_EQ(w.ads.Requests().size(), before + 3);
    EXPECT_EQ(w.ads.Requests().back().request.Extra("npa"), nullptr);
    w.SettleLoads();
    EXPECT_TRUE(w.presenter.BannerVisible());
}

TEST_F(AdvertisingServiceTest, ARefreshAsksForAWantedBannerThatNeverExisted) {
    ads().ShowBanner();  // before initialisation: wanted, but nothing to ask yet
    w.InitializeAds();
    // Unlike a refresh with an existing banner, which hides it and clears the wish, this one keeps
    // the wish and sends the request for it.
    ads().RefreshRequest();
    EXPECT_EQ(w.RequestCount(AdFormat::Banner), 1u);
    w.SettleLoads();
    EXPECT_TRUE(w.presenter.BannerVisible());
}

// --- retries ---

class RetryTest : public AdvertisingServiceTest, public ::testing::WithParamInterface<AdFormat> {
protected:
    // Starts the advert of the format under test and lets its first load fail.
    void StartAndFail() {
        w.network.SetOnline(false);
        w.InitializeAds();
        // Initialisation asks for no banner, so that format needs an explicit show to get its
        // first load.
        if (GetParam() == AdFormat::Banner) ads().ShowBanner();
        w.SettleLoads();
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(w.RequestCount(GetParam()), 1u);
    }
};

TEST_P(RetryTest, ARetryWaitsThirtySecondsAndForTheNetwork) {
    StartAndFail();
    // With 30-second marks this is 91 s, one second past the third mark. Going online there and
    // waiting 28 s reaches 119 s with no retry; 1.2 s more passes the mark at 120 s and the
    // request goes out.
    w.AdvanceMs(AdvertisingService::RetryDelayMs * 3 + 1000);
    EXPECT_EQ(w.RequestCount(GetParam()), 1u) << "no request while offline";

    // Online again a second after a 30-second mark: the retry waits for the next mark.
    w.network.SetOnline(true);
    w.AdvanceMs(AdvertisingService::RetryDelayMs - 2000);
    EXPECT_EQ(w.RequestCount(GetParam()), 1u);
    w.AdvanceMs(1200);
    EXPECT_EQ(w.RequestCount(GetParam()), 2u);

    w.SettleLoads();
    w.AdvanceMs(AdvertisingService::RetryDelayMs * 2);
    // The retried advert loaded; nothing more is asked except the second video.
    EXPECT_EQ(w.RequestCount(GetParam()), GetParam() == AdFormat::Rewarded ? 3u : 2u);
}

TEST_P(RetryTest, RetriesGiveUpAfterTenAttempts) {
    StartAndFail();
    // A mark passed while offline uses up an attempt although no request is sent. Ten marks take
    // 300 s, so at 301 s the retries are spent and returning online changes nothing.
    w.AdvanceMs(AdvertisingService::RetryDelayMs * AdvertisingService::MaxRetryCount + 1000);
    w.network.SetOnline(true);
    w.AdvanceMs(AdvertisingService::RetryDelayMs * 3);
    EXPECT_EQ(w.RequestCount(GetParam()), 1u);
}

TEST_P(RetryTest, ALoadThatFailsWhileOnlineIsRetriedAfterThirtySeconds) {
    w.ads.SetFill(false);
    w.InitializeAds();
    if (GetParam() == AdFormat::Banner) ads().ShowBanner();
    w.SettleLoads();
    ASSERT_EQ(w.RequestCount(GetParam()), 1u);
    w.ads.SetFill(true);
    // 29 seconds after the failure nothing has been asked yet; the 1.2 seconds added below cross
    // the 30-second mark.
    w.AdvanceMs(AdvertisingService::RetryDelayMs - 1000);
    EXPECT_EQ(w.RequestCount(GetParam()), 1u);
    w.AdvanceMs(1200);
    EXPECT_EQ(w.RequestCount(GetParam()), 2u);
}

INSTANTIATE_TEST_SUITE_P(Formats, RetryTest,
                         ::testing::Values(AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded),
                         [](const auto& info) {
                             switch (info.param) {
                                 case AdFormat::Banner: return "Banner";
                                 case AdFormat::Interstitial: return "Interstitial";
                                 case AdFormat::Rewarded: return "Rewarded";
                             }
                             return "Unknown";
                         });

TEST_F(AdvertisingServiceTest, ARefreshEndsTheRetriesOfTheAdvertsItReplaced) {
    w.network.SetOnline(false);
    w.InitializeAds();
    w.SettleLoads();
    w.network.SetOnline(true);
    ads().RefreshRequest();  // asks anew at once
    w.SettleLoads();
    // The second round loads the second video, so the counts taken next are final and a leftover
    // retry would show up as an increase.
    w.SettleLoads();
    const size_t interstitials = w.RequestCount(AdFormat::Interstitial);
    const size_t videos = w.RequestCount(AdFormat::Rewarded);
    // Covers two retry marks, enough for a retry of the replaced adverts to fire if it were still
    // pending.
    w.AdvanceMs(AdvertisingService::RetryDelayMs * 2);
    EXPECT_EQ(w.RequestCount(AdFormat::Interstitial), interstitials);
    EXPECT_EQ(w.RequestCount(AdFormat::Rewarded), videos);
    EXPECT_EQ(ads().MovieCount(), 2u);
}

// --- consent region ---

struct RegionCase {
    const char* locale;
    // Empty when the locale names no region, as with "en"; such a player is not asked for consent.
    const char* region;
    bool requiresConsent;
};

class ConsentRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(ConsentRegionTest, ConsentIsAskedInTheEuropeanRegionsOnly) {
    ServicesWorld w;
    w.system.locale = GetParam().locale;
    EXPECT_EQ(w.advertising->Region(), GetParam().region);
    EXPECT_EQ(w.advertising->RequiredConsent(), GetParam().requiresConsent);
    EXPECT_EQ(w.advertising->RequiredGDPR(), GetParam().requiresConsent);
    // A changed locale must have no effect. For the DE case the region would match either way, so
    // the query count below is what proves that the first answer was kept.
    w.system.locale = "de-DE";
    EXPECT_EQ(w.advertising->Region(), GetParam().region) << "the region is read once per run";
    EXPECT_EQ(w.system.localeQueries, 1);
}

// The locales cover hyphen and underscore separators and an encoding suffix. GB, NO and CH require
// consent as well, so the rule reaches beyond the members of the European Union.
INSTANTIATE_TEST_SUITE_P(Locales, ConsentRegionTest,
                         ::testing::Values(RegionCase{"de_DE.UTF-8", "DE", true}, RegionCase{"ja-JP", "JP", false},
                                           RegionCase{"en-GB", "GB", true}, RegionCase{"nb_NO", "NO", true},
                                           RegionCase{"de-CH", "CH", true}, RegionCase{"en-US", "US", false},
                                           RegionCase{"en", "", false}),
                         [](const auto& info) { return testing::LiteralName(info.param.locale); });

TEST(EeaRegionsTest, FortyThreeDistinctCodes) {
    // The set collapses duplicates, so a code listed twice would make it smaller than 43.
    std::set<std::string_view> codes(AdvertisingService::EeaRegions.begin(), AdvertisingService::EeaRegions.end());
    EXPECT_EQ(codes.size(), 43u);
    for (auto code : codes) EXPECT_EQ(code.size(), 2u) << code;
}

TEST(RegionOverrideTest, AGivenRegionWinsOverTheLocale) {
    ServicesWorld w;
    // The code is given in lower case and comes back as "FR". With a region given, the system
    // locale is never queried.
    RegionQuery region(w.system, ParseRegionCode("fr"));
    AdvertisingService ads(w.ads, w.mainThread, region, w.network);
    EXPECT_EQ(ads.Region(), "FR");
    EXPECT_TRUE(ads.RequiredConsent());
    EXPECT_EQ(w.system.localeQueries, 0);
}

// --- threads and lifetime ---

TEST_F(AdvertisingServiceTest, EventsArrivingAfterTheServiceIsGoneAreDropped) {
    w.InitializeAds();
    ads().ShowBanner();
    w.AdvanceMs(kLoadDelayMs);
    // Runs the finished loads on the worker without a frame, so their events sit in the main
    // thread's queue when the service is destroyed.
    w.worker.RunDue();
    ASSERT_TRUE(w.mainThread.HasPending());
    // Unregistered before the reset, so the container does not go on offering a destroyed service.
    DependencyContainer::Instance().Unregister<AdvertisingService>(*w.advertising);
    w.advertising.reset();
    // These frames drain the queued events, which must find out for themselves that their receiver
    // is gone.
    w.Frame();
    w.Frame();
    EXPECT_FALSE(w.mainThread.HasPending());
    // Fills the pointer again before the fixture is torn down.
    w.advertising = std::make_unique<AdvertisingService>(w.ads, w.mainThread, w.region, w.network);
}

TEST(AdvertisingRealThreadTest, LoadsReportFromTheWorkerAndReachTheServiceThroughTheMainThread) {
    TestWorld world;
    world.settings.AndroidAdMobInterstitialId = "interstitial-unit";
    world.settings.AndroidAdMobMovieId = "video-unit";
    // Declared outside the inner block so that the queue outlives the worker that posts into it.
    MainThread mainThread;
    NetworkSwitch network;
    ScriptedAdPresenter presenter;
    RecordingSystemServices system("ja-JP");
    RegionQuery region(system);
    {
        // Declared before the network that uses it, so it is destroyed after that network.
        ThreadAdWorker worker;
        SimulatedAdNetwork network1(
            worker, presenter, network, [&](std::function<void()> fn) { mainThread.Post(std::move(fn)); },
            SimulatedAdNetworkOptions{1, 1, true, 720});

        // The network itself reports from the worker thread.
        std::thread::id reportedOn;
        // Guards reportedOn, which the worker writes and this thread reads. The listener refers to
        // these locals, so they are declared before the probe and outlive it.
        std::mutex mutex;
        std::condition_variable reported;
        RewardedListener listener;
        listener.onLoaded = [&] {
            std::lock_guard lock(mutex);
            reportedOn = std::this_thread::get_id();
            reported.notify_all();
        };
        auto probe = network1.CreateRewarded("video-unit", std::move(listener));
        probe->Load({});
        {
            std::unique_lock lock(mutex);
            // A default thread id means that nothing has been reported. Testing it in the
            // predicate covers both a report that arrived before the wait began and a spurious
            // wake-up.
            ASSERT_TRUE(
                reported.wait_for(lock, std::chrono::seconds(10), [&] { return reportedOn != std::thread::id{}; }));
        }
        EXPECT_NE(reportedOn, std::this_thread::get_id());

        // The service sees nothing until the main thread drains the queue.
        AdvertisingService ads(network1, mainThread, region, network);
        DependencyContainer::Instance().Register<AdvertisingService>(ads);
        TaskScope scope;
        scope.Spawn(ads.InitializeAsync());
        // Each round waits up to 100 ms for a post, drains it on this thread and runs a frame, so
        // the loop ends early on success and gives up after about 100 seconds of waiting at worst.
        for (int i = 0; i < 1000 && !(ads.Initialized() && ads.MovieCount() == 2 && ads.IsMovieRewardLoaded()); ++i) {
            mainThread.WaitForPost(std::chrono::milliseconds(100));
            EXPECT_TRUE(mainThread.IsMainThread());
            mainThread.Drain();
            world.Frame();
        }
        EXPECT_TRUE(ads.Initialized());
        EXPECT_TRUE(ads.IsMovieRewardLoaded());
        EXPECT_EQ(ads.MovieCount(), 2u);
        // Must precede the end of the block, where ads is destroyed while the container would
        // still refer to it.
        DependencyContainer::Instance().Unregister<AdvertisingService>(ads);
    }
    mainThread.Drain();  // whatever the worker still posted finds nobody
}

}  // namespace
}  // namespace larkspur::testing
