// Analytics and remote configuration for the desktop, kept in the data folder:
//   analytics.log            one JSON line per event logged while collection is on
//                            {"time":"2025-03-01T09:30:00.125Z","event":"login","parameters":{}}
//   analytics-settings.json  the collection switch, kept across runs as the real SDK keeps it
//   remote-config.json       the remote values, an object of keys to numbers, texts or true/false
//                            (another file may be named instead)
// A fetch fails when the network is offline or the file is missing or malformed, and says why in
// the game's log. The dependency check always succeeds: there is nothing to install.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/analytics/IAnalyticsSdk.h"
#include "platform/native/INetworkReachability.h"

namespace larkspur {

struct LocalAnalyticsOptions {
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> remoteConfigFile;       // default: remote-config.json in dataFolder
    std::function<std::chrono::system_clock::time_point()> now;  // the events' time stamps; default the system's
};

class LocalAnalytics final : public IAnalyticsSdk {
public:
    static constexpr std::string_view LogFileName = "analytics.log";
    static constexpr std::string_view SettingsFileName = "analytics-settings.json";
    static constexpr std::string_view RemoteConfigFileName = "remote-config.json";

    LocalAnalytics(const INetworkReachability& network, LocalAnalyticsOptions options);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetLogLevel(SdkLogLevel level) override { logLevel_ = level; }
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;

    void SetDefaults(const std::map<std::string, RemoteValue>& defaults) override;
    // Reads the file at once; the cache expiry has nothing to save on a local file.
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) override;
    LastFetchStatus GetLastFetchStatus() const override { return lastFetchStatus_; }
    bool Activate() override;
    int64_t GetLong(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    bool CollectionEnabled() const { return collectionEnabled_; }
    // Why the last fetch failed; empty after a success.
    const std::string& LastFetchError() const { return lastFetchError_; }
    std::filesystem::path LogPath() const { return options_.dataFolder / LogFileName; }
    std::filesystem::path RemoteConfigPath() const;

    // The time stamp of a log line: ISO 8601, UTC, milliseconds.
    static std::string FormatTimestamp(std::chrono::system_clock::time_point t);
    // Event names as the SDK takes them: 1 to 40 letters, digits and underscores, a letter first.
    static bool IsValidEventName(std::string_view name);

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    void LoadSettings();
    void SaveSettings() const;
    // The values of the remote-configuration file; a message saying what is wrong instead.
    std::variant<Values, std::string> ReadRemoteConfig() const;
    const std::string* Find(std::string_view key) const;

    const INetworkReachability& network_;
    LocalAnalyticsOptions options_;
    SdkLogLevel logLevel_ = SdkLogLevel::Info;
    bool collectionEnabled_ = true;
    Values defaults_, fetched_, active_;
    bool fetchedPending_ = false;
    LastFetchStatus lastFetchStatus_ = LastFetchStatus::Pending;
    std::string lastFetchError_;
};

}  // namespace larkspur
