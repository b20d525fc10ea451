// The analytics and remote-configuration SDK as the game needs it: a dependency check, its own
// log level, events, the collection switch, remote values with defaults, fetch and activate.
// Called on the main thread; the asynchronous calls may report on any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspur {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

enum class SdkLogLevel { Verbose, Debug, Info, Warning, Error, Assert };
enum class LastFetchStatus { Success, Failure, Pending };
std::string_view LastFetchStatusName(LastFetchStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

using RemoteValue = std::variant<int64_t, std::string>;

// The SDK's standard events.
struct AnalyticsEvents {
    static constexpr std::string_view Login = "login";
    static constexpr std::string_view Share = "share";
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetLogLevel(SdkLogLevel level) = 0;
    // Throws when the event cannot be logged (a name the SDK does not accept, a failed write).
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;

    virtual void SetDefaults(const std::map<std::string, RemoteValue>& defaults) = 0;
    // `done` is called when the fetch has ended, successfully or not; GetLastFetchStatus says which.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    // Makes the fetched values the ones read; false when there was nothing new to activate.
    virtual bool Activate() = 0;
    // The active value, else the default. GetLong throws when the value is not a whole number.
    virtual int64_t GetLong(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
};

}  // namespace larkspur
