// The remote configuration on any file: the fetch takes it or says why not, and what the game
// reads from it (two intervals and the latest version) is usable, or refused with a clear error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/native/INetworkReachability.h"
#include "services/FirebaseService.h"

namespace {

// One folder for the whole run, left behind for the system to clear.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "larkspur-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace larkspur;
    Logger::SetSink([](Logger::Level, std::string_view) {});
    const auto file = Folder() / LocalAnalytics::RemoteConfigFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    NetworkSwitch network(true);
    LocalAnalytics sdk(network, LocalAnalyticsOptions{Folder(), file, {}});
    sdk.SetDefaults({
        {std::string(FirebaseService::InterstitialIntervalKey),
         RemoteValue{FirebaseService::DefaultInterstitialInterval}},
        {std::string(FirebaseService::RewardIntervalKey), RemoteValue{FirebaseService::DefaultRewardInterval}},
        {std::string(FirebaseService::LatestVersionKey),
         RemoteValue{std::string(FirebaseService::DefaultLatestVersion)}},
    });
    sdk.FetchAsync(FirebaseService::FetchCacheExpiration, [] {});
    if (sdk.GetLastFetchStatus() != LastFetchStatus::Success) return 0;
    sdk.Activate();
    for (const auto key : {FirebaseService::InterstitialIntervalKey, FirebaseService::RewardIntervalKey}) {
        try {
            const auto interval = FirebaseService::ReadInterval(sdk, key);
            FirebaseService::FormatDuration(interval);
            // What the advertising service makes of it: a real-time wait, in milliseconds.
            DelayRealtime(static_cast<int64_t>(std::floor(static_cast<double>(interval.count()) * 1000)),
                          WaitKind::Background);
        } catch (const std::invalid_argument&) {
        }
    }
    FirebaseService::ParseVersion(sdk.GetString(FirebaseService::LatestVersionKey));
    return 0;
}
