// The mobile ad SDK as the advertising service needs it: initialisation, requests with extras
// and test devices, a footer banner, interstitials and rewarded videos. Listeners are given at
// creation and may be called on any thread, like a real SDK's; whoever listens hands the event
// to the main thread before touching anything.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace larkspur {

struct AdRequest {
    std::set<std::string> testDevices;
    std::map<std::string, std::string> extras;  // "npa" = "1" asks for non-personalised ads

    const std::string* Extra(const std::string& key) const {
        auto it = extras.find(key);
        return it == extras.end() ? nullptr : &it->second;
    }
};

struct AdError {
    enum class Code { Internal, InvalidRequest, NetworkError, NoFill };
    Code code = Code::Internal;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

enum class BannerSize { FullWidthAdaptive };  // the full width of the current orientation
enum class AdPosition { Bottom };

struct BannerListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
};

struct InterstitialListener {
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onClosed;
};

struct RewardedListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(const AdReward&)> onEarnedReward;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
};

// Every operation below is called on the main thread.
class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Ends the banner: it leaves the screen and reports nothing more.
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Throws when the advert cannot be shown (not loaded, already shown, destroyed).
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // A video that cannot be shown reports onFailedToShow.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    // `onComplete` may be called on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<IBannerAd> CreateBanner(const std::string& unitId, BannerSize size, AdPosition position,
                                                    BannerListener listener) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId,
                                                                InterstitialListener listener) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewarded(const std::string& unitId, RewardedListener listener) = 0;
};

}  // namespace larkspur
