// The ad network of the desktop build. It behaves the way the real one does from the game's side:
// initialisation and every load finish after a delay on the worker, and report from there; a load
// fails when the network is offline or the "no fill" switch is set; a shown interstitial or video
// is a full-screen overlay on the presenter that the player watches and closes, and the banner is
// a strip at the bottom. Nothing is fetched from anywhere.
//
// The banner is 50 dp high, the height of the ad network's standard phone banner, with one dp
// taken as 1/360 of the screen width (a phone's portrait width in dp): 100 px on the 720-px
// reference screen.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdWorker.h"
#include "platform/ads/IAdNetwork.h"
#include "platform/ads/IAdPresenter.h"
#include "platform/native/INetworkReachability.h"

namespace larkspur {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct SimulatedAdNetworkOptions {
    int64_t initializeDelayMs = 300;
    int64_t loadDelayMs = 700;
    bool fill = true;
    float screenWidthPx = 720;
};

class SimulatedAdNetwork final : public IAdNetwork {
public:
    // Hands a function to the main thread; the network draws only from there.
    using MainThreadPost = std::function<void(std::function<void()>)>;

    struct RecordedRequest {
        AdFormat format;
        std::string unitId;
        AdRequest request;
    };

    // `worker`, `presenter` and `network` must outlive every job this network posts, and
    // `toMainThread` every function it is given.
    SimulatedAdNetwork(IAdWorker& worker, IAdPresenter& presenter, const INetworkReachability& network,
                       MainThreadPost toMainThread, SimulatedAdNetworkOptions options = {});
    ~SimulatedAdNetwork() override;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<IBannerAd> CreateBanner(const std::string& unitId, BannerSize size, AdPosition position,
                                            BannerListener listener) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId,
                                                        InterstitialListener listener) override;
    std::unique_ptr<IRewardedAd> CreateRewarded(const std::string& unitId, RewardedListener listener) override;

    // "fill" / "no fill": whether loads that reach the network find an advert. Any thread.
    void SetFill(bool fill);
    bool Fill() const;
    // The screen width the banner's adaptive size follows.
    void SetScreenWidth(float px);
    static float BannerHeightFor(float screenWidthPx);

    // Every load asked for, in order.
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(AdFormat format) const;

    struct Core;  // what the worker's jobs may still reach after the network is gone

private:
    std::shared_ptr<Core> core_;
};

}  // namespace larkspur
