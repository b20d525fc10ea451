// The adverts: a footer banner, interstitials between pages and on coming back to the app (at
// most once per interval), and rewarded videos for the hint pictures, up to two kept loaded. It
// also answers whether the player's region needs the consent question, and puts the player's
// personalisation answer into every request.
//
// All state lives on the main thread: every SDK event is handed over through MainThread first.
// Its clock is real time throughout ("now" is the real time since start, in seconds), so the
// intervals and the retries do not follow the game's clock.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "model/DependencyObject.h"
#include "core/Subject.h"
#include "core/async/CompletionSource.h"
#include "core/async/Task.h"
#include "core/async/TaskScope.h"
#include "platform/ads/IAdNetwork.h"
#include "platform/native/INetworkReachability.h"
#include "services/MainThread.h"
#include "services/RegionQuery.h"

namespace larkspur {

class AdvertisingService : public DependencyObject {
public:
    static constexpr int MaxMovieCount = 2;
    static constexpr int MaxRetryCount = 10;
    static constexpr int64_t RetryDelayMs = 30'000;
    static constexpr int BannerSettleFrames = 10;
    static constexpr std::array<std::string_view, 43> EeaRegions{
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
        "LV", "LT", "LU", "MF", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "UK", "GB",
        "EU", "FX", "GF", "PF", "TF", "AN", "SX", "IO", "VG", "IS", "LI", "NO", "CH"};
    static constexpr std::string_view NonPersonalizedKey = "npa";

    // Everything given here must outlive the service.
    AdvertisingService(IAdNetwork& sdk, MainThread& mainThread, const RegionQuery& region,
                       const INetworkReachability& network);
    ~AdvertisingService();
    AdvertisingService(const AdvertisingService&) = delete;
    AdvertisingService& operator=(const AdvertisingService&) = delete;

    bool Initialized() const { return initialized_; }
    std::chrono::seconds InterstitialInterval() const { return interstitialInterval_; }
    void SetInterstitialInterval(std::chrono::seconds v) { interstitialInterval_ = v; }
    std::chrono::seconds RewardInterval() const { return rewardInterval_; }
    void SetRewardInterval(std::chrono::seconds v) { rewardInterval_ = v; }
    bool IsSkipInterstitial() const { return isSkipInterstitial_; }
    void SetIsSkipInterstitial(bool v) { isSkipInterstitial_ = v; }
    Subject<bool>& MovieRewardsLoaded() { return movieRewardsLoaded_; }
    bool IsMovieRewardLoaded() const;
    bool IsMovieRewardAvailable() const;
    // Read from the region query on first use and kept for the run.
    const std::string& Region() const;
    bool RequiredGDPR() const;
    bool RequiredConsent() const { return RequiredGDPR(); }
    bool IsShowBanner() const { return isShowBanner_; }
    float BannerHeight() const { return bannerHeight_; }
    std::set<std::string>& TestDeviceIds() { return testDeviceIds_; }

    // The moments (seconds of real time) from which the next interstitial or video may show, and
    // the videos queued: for the debug console and the tests.
    double ExpiredInterstitialInterval() const { return expiredInterstitialInterval_; }
    double ExpiredRewardInterval() const { return expiredRewardInterval_; }
    size_t MovieCount() const { return movieAds_.size(); }

    // Starts the SDK and returns without waiting for it; a second call does nothing.
    Task<void> InitializeAsync();
    void ShowBanner();
    void HideBanner();
    Task<bool> ShowInterstitialAsync();
    Task<bool> ShowMovieAsync(bool ignoreInterval);
    // After the consent answer changed: drops every advert and asks again with the new choice.
    void RefreshRequest();
    void OnPaused() {}

private:
    struct BannerSlot {
        uint64_t id = 0;
        std::unique_ptr<IBannerAd> ad;
        bool loadedSubscribed = true;
        bool failedSubscribed = true;
    };
    struct InterstitialSlot {
        uint64_t id = 0;
        std::unique_ptr<IInterstitialAd> ad;
        bool failedSubscribed = true;
        bool closedSubscribed = false;
    };
    struct MovieSlot {
        uint64_t id = 0;
        std::unique_ptr<IRewardedAd> ad;
        bool loadedSubscribed = true;
        bool failedSubscribed = true;
        bool rewardSubscribed = true;
        bool closedSubscribed = true;
        bool failedShowSubscribed = true;
    };

    double Now() const;
    AdRequest BuildRequest() const;
    void PauseAllSounds();
    void UnPauseAllSounds();
    void OnInitializationComplete();
    void OnResumed();

    void RequestBanner();
    void DestroyBanner();
    void OnBannerLoaded(uint64_t id);
    void OnBannerFailedToLoad(uint64_t id, const AdError& error);
    static Task<void> SettleBannerHeightAsync(AdvertisingService* self, uint64_t id);
    static Task<void> RetryBannerAsync(AdvertisingService* self, uint64_t id);

    void RequestInterstitial();
    void DestroyInterstitial();
    void OnInterstitialFailedToLoad(uint64_t id, const AdError& error);
    void OnInterstitialClosed(uint64_t id);
    static Task<void> RetryInterstitialAsync(AdvertisingService* self, uint64_t id);
    static Task<void> ShowInterstitialFromBackgroundAsync(AdvertisingService* self);

    void RequestMovie();
    MovieSlot* FindQueuedMovie(uint64_t id);
    void OnMovieLoaded(uint64_t id);
    void OnMovieFailedToLoad(uint64_t id, const AdError& error);
    void OnMovieEarnedReward(uint64_t id);
    void OnMovieClosed(uint64_t id);
    void OnMovieFailedToShow(uint64_t id, const AdError& error);
    void FinishShownMovie();
    static Task<void> NotifyMovieRewardsLoadedAfterInterval(AdvertisingService* self);
    static Task<void> RetryMovieAsync(AdvertisingService* self, uint64_t generation);

    // An SDK event handler that first goes to the main thread, and does nothing there once the
    // service is gone.
    std::function<void()> OnMain(std::function<void()> handler);
    std::function<void(const AdError&)> OnMain(std::function<void(const AdError&)> handler);
    // Runs an SDK call; a failure is logged and swallowed. False when it failed.
    template <typename F>
    bool SdkCall(std::string_view what, F&& call);

    IAdNetwork& sdk_;
    MainThread& mainThread_;
    const RegionQuery& regionQuery_;
    const INetworkReachability& network_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    bool initializing_ = false;
    bool initialized_ = false;
    std::chrono::seconds interstitialInterval_{std::chrono::minutes(2)};
    std::chrono::seconds rewardInterval_{0};
    bool isSkipInterstitial_ = false;
    double expiredInterstitialInterval_ = 0;
    double expiredRewardInterval_ = 0;
    std::set<std::string> testDeviceIds_;
    std::string bannerUnitId_, interstitialUnitId_, movieUnitId_;
    mutable std::optional<std::string> region_;
    bool isShowBanner_ = false;
    float bannerHeight_ = 0;

    uint64_t nextAdId_ = 0;
    uint64_t movieGeneration_ = 0;  // bumped by a refresh: older video retries stand down
    std::optional<BannerSlot> footerBannerView_;
    std::optional<InterstitialSlot> interstitialAd_;
    std::deque<MovieSlot> movieAds_;
    std::optional<MovieSlot> shownMovie_;  // out of the queue while on screen
    CompletionSource<bool> interstitialTcs_;
    CompletionSource<bool> movieTcs_;
    bool movieFinised_ = false;
    Subject<bool> movieRewardsLoaded_;

    SubscriptionBag subscriptions_;
    TaskScope scope_;  // last: its sequences end before anything they use goes
};

}  // namespace larkspur
