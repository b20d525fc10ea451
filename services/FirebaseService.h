// Analytics and remote configuration. At start-up it checks the SDK, logs the login, and fetches
// the three remote values that tune the advert intervals and name the latest version; it switches
// collection with the player's consent and logs the game's events. No failure here stops the
// game: it is logged and the service carries on (uninitialised, or returning false).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DependencyObject.h"
#include "core/async/Task.h"
#include "core/services/IAnalyticsService.h"
#include "platform/analytics/IAnalyticsSdk.h"
#include "services/MainThread.h"

namespace larkspur {

class AdvertisingService;

class FirebaseService final : public DependencyObject, public IAnalyticsService {
public:
    static constexpr std::string_view InterstitialIntervalKey = "interstitial_interval";
    static constexpr std::string_view RewardIntervalKey = "reward_interval";
    static constexpr std::string_view LatestVersionKey = "latest_version";
    static constexpr int64_t DefaultInterstitialInterval = 90;
    static constexpr int64_t DefaultRewardInterval = 0;
    static constexpr std::string_view DefaultLatestVersion = "1";
    static constexpr std::chrono::hours FetchCacheExpiration{1};
    // The longest interval taken from the remote values: as good as never, and far inside the
    // real-time timer (microseconds) on which the advertising service waits an interval out.
    static constexpr std::chrono::seconds MaxInterval = std::chrono::days(365);

    FirebaseService(IAnalyticsSdk& sdk, MainThread& mainThread) : sdk_(sdk), mainThread_(mainThread) {}

    bool IsInitialized() const { return isInitialized_; }

    Task<void> InitializeAsync();
    // Throws what the SDK throws: the consent page logs it and goes on.
    void SetAnalytics(bool isCollect);
    // True when logged; a failure of the SDK is logged and gives false.
    bool LogEvent(std::string_view evnetName, const std::vector<AnalyticsParameter>& parameters);
    // The game model's and the boards' events, which carry no parameters.
    void LogEvent(std::string_view name) override { LogEvent(name, {}); }

    // "1.25" → 1.25: a decimal number, with optional sign, exponent and surrounding blanks.
    static std::optional<float> ParseVersion(std::string_view text);
    // 90 s → "00:01:30"; a day or more leads with the days, "1.02:00:00".
    static std::string FormatDuration(std::chrono::seconds duration);
    // The remote interval under `key` as the advertising service takes it: a negative one counts
    // as none, a longer one than MaxInterval as MaxInterval. Throws std::invalid_argument when the
    // value is no whole number.
    static std::chrono::seconds ReadInterval(const IAnalyticsSdk& sdk, std::string_view key);

private:
    Task<void> RunInitializationAsync();

    IAnalyticsSdk& sdk_;
    MainThread& mainThread_;
    bool isInitialized_ = false;
};

}  // namespace larkspur
