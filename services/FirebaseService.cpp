/*
 * Starts the analytics SDK, fetches the remote settings and hands them to the advertising service
 * and the game model. The start-up is one coroutine whose SDK callbacks are completed on the main
 * thread, so the code after each wait runs in order: dependency check, login event, defaults,
 * fetch, activation, reading. Values from outside are checked before use: intervals are clamped,
 * and a version that does not parse is ignored.
 */
#include "services/FirebaseService.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>

#include "core/DependencyContainer.h"
#include "core/GameModel.h"
#include "core/Logger.h"
#include "core/async/CompletionSource.h"
#include "services/AdvertisingService.h"
#include "services/Services.h"

namespace larkspur {

Task<void> FirebaseService::InitializeAsync() {
    try {
        // A std::exception from the start-up ends here as a log line, so the caller goes on
        // without analytics; the initialised flag then stays off.
        co_await RunInitializationAsync();
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("FirebaseService: initialisation failed: {0}", e.what());
    }
}

Task<void> FirebaseService::RunInitializationAsync() {
    Logger::Log("FirebaseService: initialising");

    CompletionSource<DependencyStatus> checked;
    sdk_.CheckAndFixDependenciesAsync(mainThread_.CompleteOnMainThread(checked));
    const DependencyStatus status = co_await checked.WaitAsync();
    // Without its dependencies the SDK is not used any further: no event, no fetch, and
    // isInitialized_ stays false.
    if (status != DependencyStatus::Available) {
        Logger::LogErrorFormat("FirebaseService: initialisation failed, dependency status {0}",
                               DependencyStatusName(status));
        co_return;
    }

    sdk_.SetLogLevel(SdkLogLevel::Error);
    LogEvent(AnalyticsEvents::Login, {});
    // The defaults are in place before the fetch, so a key the server does not send still has a
    // value to read.
    sdk_.SetDefaults({
        {std::string(InterstitialIntervalKey), RemoteValue{DefaultInterstitialInterval}},
        {std::string(RewardIntervalKey), RemoteValue{DefaultRewardInterval}},
        {std::string(LatestVersionKey), RemoteValue{std::string(DefaultLatestVersion)}},
    });

    CompletionSource<> fetched;
    sdk_.FetchAsync(std::chrono::duration_cast<std::chrono::seconds>(FetchCacheExpiration),
                    mainThread_.CompleteOnMainThread(fetched));
    co_await fetched.WaitAsync();

    if (sdk_.GetLastFetchStatus() == LastFetchStatus::Success) {
        // Fetched values take effect only once activated, so this must come before the reads
        // below.
        sdk_.Activate();
        // The advertising service has to be registered by the time the fetch completes, as it is
        // looked up here.
        auto& advertising = Services::Advertising();
        advertising.SetInterstitialInterval(ReadInterval(sdk_, InterstitialIntervalKey));
        advertising.SetRewardInterval(ReadInterval(sdk_, RewardIntervalKey));
        const std::string latest = sdk_.GetString(LatestVersionKey);
        if (auto version = ParseVersion(latest))
            Model().SetLatestVersion(*version);
        else
            Logger::LogErrorFormat("FirebaseService: \"{0}\" = \"{1}\" is not a number; ignored", LatestVersionKey,
                                   latest);
        Logger::LogFormat("InterstitialInterval={0}, RewardInterval={1}, LatestVersion={2}",
                          FormatDuration(advertising.InterstitialInterval()),
                          FormatDuration(advertising.RewardInterval()), Model().LatestVersion());
    } else {
        // The setters are not called on this path, so the advertising service keeps the intervals
        // it already has.
        Logger::LogFormat("FirebaseService: remote values not fetched ({0}); the built-in ones stay",
                          LastFetchStatusName(sdk_.GetLastFetchStatus()));
    }

    // Reached after a failed fetch too: the service counts as initialised with or without remote
    // values.
    isInitialized_ = true;
    Logger::Log("FirebaseService: initialised");
}

std::chrono::seconds FirebaseService::ReadInterval(const IAnalyticsSdk& sdk, std::string_view key) {
    // Keeps the result between 0 and MaxInterval: -5 gives 0, which means no waiting, and 120
    // gives 120. The comparison is made on the plain integer, before a duration is built.
    const int64_t seconds = sdk.GetLong(key);
    if (seconds < 0) {
        Logger::LogErrorFormat("FirebaseService: \"{0}\" = {1} is negative; taken as 0", key, seconds);
        return std::chrono::seconds(0);
    }
    if (seconds > MaxInterval.count()) {
        Logger::LogErrorFormat("FirebaseService: \"{0}\" = {1} is more than a year; taken as a year", key, seconds);
        return MaxInterval;
    }
    return std::chrono::seconds(seconds);
}

void FirebaseService::SetAnalytics(bool isCollect) { sdk_.SetAnalyticsCollectionEnabled(isCollect); }

bool FirebaseService::LogEvent(std::string_view evnetName, const std::vector<AnalyticsParameter>& parameters) {
    // Whatever the SDK throws is turned into a log line and false, so a lost event does not
    // interrupt the game or the start-up.
    try {
        sdk_.LogEvent(evnetName, parameters);
        return true;
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("FirebaseService: could not log \"{0}\": {1}", evnetName, e.what());
    } catch (...) {
        Logger::LogErrorFormat("FirebaseService: could not log \"{0}\"", evnetName);
    }
    return false;
}

std::optional<float> FirebaseService::ParseVersion(std::string_view text) {
    // The cast is needed because std::isspace is undefined for negative char values.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars skips no white space and takes no leading plus, so both are removed first: "
    // +1.25 " is read as 1.25.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up: "1.2.3" stops at the second dot and is refused. The finite
    // check is there because from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FirebaseService::FormatDuration(std::chrono::seconds duration) {
    // The sign is taken off first so that the divisions work on a positive number: -90 becomes
    // "-00:01:30".
    int64_t total = duration.count();
    const bool negative = total < 0;
    if (negative) total = -total;
    // 93,784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds, written "1.02:03:04"; 120
    // seconds give "00:02:00", without the day part.
    const int64_t days = total / 86'400;
    const int64_t hours = total / 3600 % 24;
    const int64_t minutes = total / 60 % 60;
    const int64_t seconds = total % 60;
    // Even the longest 64-bit count fits: 15 digits of days, the sign, the dot and the clock take
    // 25 characters.
    char text[48];
    if (days > 0)
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                      static_cast<long long>(days), static_cast<long long>(hours), static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    else
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    return text;
}

}  // namespace larkspur
