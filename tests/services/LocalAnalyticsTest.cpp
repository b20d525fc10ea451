/*
 * Checks the file-backed analytics SDK through the files it reads and writes in a temporary
 * directory. Events are appended to analytics.log as JSON lines, the collection switch is kept in
 * analytics-settings.json, and remote values pass from a file through a fetch and an activation
 * before they can be read. Opening a second instance on the same directory stands for the next run
 * of the program. A fixed clock makes the written times predictable, and a network switch makes
 * fetches fail on demand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/analytics/LocalAnalytics.h"
#include "tests/services/ServicesWorld.h"

namespace larkspur::testing {
namespace {

using namespace std::chrono_literals;

// A missing file gives no lines and no error, so a check on the number of lines also covers a log
// that was never written.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the text byte for byte on every platform. The stream closes on return, so
    // an instance opened afterwards sees the complete file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class LocalAnalyticsTest : public ::testing::Test {
protected:
    // 2025-03-01 09:30:00.125 UTC
    static std::chrono::system_clock::time_point Fixed() {
        return std::chrono::system_clock::time_point(1740821400125ms);
    }
    // Every call makes a new instance on the same directory, with nothing in common with earlier
    // ones but the files and the network switch. Without a path the remote file is
    // remote-config.json in that directory.
    std::unique_ptr<LocalAnalytics> Open(std::optional<std::filesystem::path> remote = std::nullopt) {
        return std::make_unique<LocalAnalytics>(network, LocalAnalyticsOptions{dir.Path(), remote, &Fixed});
    }
    // Relies on the callback running before FetchAsync returns. It writes to a local variable by
    // reference, so a later call would touch a variable that is gone.
    LastFetchStatus Fetch(LocalAnalytics& sdk) {
        bool called = false;
        sdk.FetchAsync(1h, [&] { called = true; });
        EXPECT_TRUE(called);
        return sdk.GetLastFetchStatus();
    }

    TempDir dir;
    NetworkSwitch network;
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineWhileCollectionIsOn) {
    auto sdk = Open();
    sdk->LogEvent("login", {});
    sdk->LogEvent("Puzzle07", {{"tries", int64_t{3}}, {"ratio", 0.5}, {"where", std::string("Zoom21")}});
    sdk->SetAnalyticsCollectionEnabled(false);
    sdk->LogEvent("other_apps", {});
    sdk->SetAnalyticsCollectionEnabled(true);
    sdk->LogEvent("share", {});

    const auto lines = ReadLines(dir.Path() / "analytics.log");
    // Four events were logged and the one sent while collection was off is dropped, not held back:
    // the third line is "share".
    ASSERT_EQ(lines.size(), 3u);
    // Compared as text, so the order of the keys and the spacing count too. The line with
    // parameters is parsed instead and does not depend on their order.
    EXPECT_EQ(lines[0], R"({"time":"2025-03-01T09:30:00.125Z","event":"login","parameters":{}})");
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Puzzle07");
    EXPECT_EQ(second["parameters"]["tries"], 3);
    EXPECT_EQ(second["parameters"]["ratio"], 0.5);
    EXPECT_EQ(second["parameters"]["where"], "Zoom21");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "share");
}

TEST_F(LocalAnalyticsTest, NothingIsWrittenWhileCollectionIsOffAndTheSwitchOutlivesTheRun) {
    // The temporary instance is gone at the end of this statement, so the next one can know about
    // the switch only from the settings file.
    Open()->SetAnalyticsCollectionEnabled(false);
    auto next = Open();
    EXPECT_FALSE(next->CollectionEnabled());
    next->LogEvent("login", {});
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "analytics.log"));
    next->SetAnalyticsCollectionEnabled(true);
    // The instance that turned the switch on is still alive here, so the setting must have been
    // saved by the call itself and not on destruction.
    EXPECT_TRUE(Open()->CollectionEnabled());
}

TEST_F(LocalAnalyticsTest, AnUnreadableSwitchKeepsCollectionOff) {
    WriteFile(dir.Path() / "analytics-settings.json", "{not json");
    LogCapture log;
    // Collection is on when there is no settings file, but a damaged one may have held a refusal,
    // so it counts as off.
    EXPECT_FALSE(Open()->CollectionEnabled());
    EXPECT_TRUE(log.Contains("analytics-settings.json is unreadable"));
}

TEST_F(LocalAnalyticsTest, EventNamesTheSdkWouldRefuseAreRefused) {
    auto sdk = Open();
    // Among these are a name starting with a digit, one with a space, one with a hyphen and one of
    // 43 characters. The name accepted below has exactly 40, the longest that is allowed.
    for (const char* bad : {"", "1st", "bad name", "puzzle-01", "a_name_that_is_far_too_long_for_the_sdk_41c"})
        EXPECT_THROW(sdk->LogEvent(bad, {}), std::invalid_argument) << '"' << bad << '"';
    EXPECT_NO_THROW(sdk->LogEvent("a_name_that_is_as_long_as_the_sdk_40char", {}));
    // One line for the one valid name: a refused event leaves no partial line behind.
    EXPECT_EQ(ReadLines(dir.Path() / "analytics.log").size(), 1u);
}

TEST(LocalAnalyticsTimestampTest, UtcWithMilliseconds) {
    using std::chrono::system_clock;
    EXPECT_EQ(LocalAnalytics::FormatTimestamp(system_clock::time_point(1234ms)), "1970-01-01T00:00:01.234Z");
    // A leap day in a century year, which exists because 2000 is divisible by 400.
    EXPECT_EQ(LocalAnalytics::FormatTimestamp(system_clock::time_point(951782400000ms)), "2000-02-29T00:00:00.000Z");
    // Times before 1970 have to be rounded down to the second: -1 ms is second -1 plus 999 ms.
    // Rounding towards zero would give second 0 and a negative remainder.
    EXPECT_EQ(LocalAnalytics::FormatTimestamp(system_clock::time_point(-1ms)), "1969-12-31T23:59:59.999Z");
}

TEST_F(LocalAnalyticsTest, RemoteValuesAreReadOnlyOnceFetchedAndActivated) {
    WriteFile(dir.Path() / "remote-config.json",
              R"({"interstitial_interval": 300, "latest_version": "1.5", "flag": true, "ratio": 0.25})");
    auto sdk = Open();
    // The default of 90 differs from the 300 in the file, so each reading below shows which of the
    // two is active.
    sdk->SetDefaults({{"interstitial_interval", RemoteValue{int64_t{90}}}, {"latest_version", RemoteValue{"1"}}});
    EXPECT_EQ(sdk->GetLastFetchStatus(), LastFetchStatus::Pending);
    EXPECT_EQ(sdk->GetLong("interstitial_interval"), 90);

    EXPECT_EQ(Fetch(*sdk), LastFetchStatus::Success);
    EXPECT_EQ(sdk->GetLong("interstitial_interval"), 90) << "fetched, not yet active";
    EXPECT_TRUE(sdk->Activate());
    // The first call took over the fetched values; with nothing new fetched since, the second has
    // nothing to activate and says so.
    EXPECT_FALSE(sdk->Activate());
    EXPECT_EQ(sdk->GetLong("interstitial_interval"), 300);
    EXPECT_EQ(sdk->GetString("latest_version"), "1.5");
    // Booleans and numbers can be read as text, but a fraction cannot be read as a whole number:
    // below, 0.25 throws and names its key instead of being cut to 0.
    EXPECT_EQ(sdk->GetString("flag"), "true");
    EXPECT_EQ(sdk->GetString("interstitial_interval"), "300");
    EXPECT_EQ(sdk->GetLong("missing"), 0);
    EXPECT_EQ(sdk->GetString("missing"), "");
    try {
        sdk->GetLong("ratio");
        ADD_FAILURE() << "0.25 read as a whole number";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"ratio\""), std::string::npos) << e.what();
    }
}

TEST_F(LocalAnalyticsTest, AFetchFailsWithAReasonWhenOfflineOrTheFileIsMissingOrMalformed) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file
        bool online;
        const char* reason;
    };
    for (const Case c : {
             Case{"offline", R"({"reward_interval": 5})", false, "the network is offline"},
             Case{"missing", nullptr, true, "no remote configuration at"},
             Case{"not json", "{\"reward_interval\": ", true, "is not valid JSON"},
             Case{"number past a double", R"({"reward_interval": 1111e11111})", true, "is not valid JSON"},
             Case{"not an object", "[1, 2]", true, "expected an object of keys and values"},
             Case{"nested", R"({"reward_interval": {"seconds": 5}})", true,
                  "the value of \"reward_interval\" is an object"},
         }) {
        // The cases share one directory, so the file of the case before must go or "missing" would
        // find it. Removing a file that is not there is no error.
        std::filesystem::remove(dir.Path() / "remote-config.json");
        if (c.contents) WriteFile(dir.Path() / "remote-config.json", c.contents);
        network.SetOnline(c.online);
        auto sdk = Open();
        sdk->SetDefaults({{"reward_interval", RemoteValue{int64_t{0}}}});
        LogCapture log;
        EXPECT_EQ(Fetch(*sdk), LastFetchStatus::Failure) << c.name;
        EXPECT_NE(sdk->LastFetchError().find(c.reason), std::string::npos) << c.name << ": " << sdk->LastFetchError();
        EXPECT_TRUE(log.Contains(std::string("remote configuration: fetch failed: ") + sdk->LastFetchError()))
            << c.name;
        // A failed fetch leaves nothing to activate, so the default stays readable.
        EXPECT_FALSE(sdk->Activate()) << c.name;
        EXPECT_EQ(sdk->GetLong("reward_interval"), 0) << c.name;
    }
}

TEST_F(LocalAnalyticsTest, AnotherRemoteConfigurationFileCanBeNamed) {
    const auto other = dir.Path() / "tuning.json";
    WriteFile(other, R"({"reward_interval": 45})");
    // The usual file exists as well, with another value: reading 1 instead of 45 would mean that
    // the named path was ignored.
    WriteFile(dir.Path() / "remote-config.json", R"({"reward_interval": 1})");
    auto sdk = Open(other);
    EXPECT_EQ(Fetch(*sdk), LastFetchStatus::Success);
    sdk->Activate();
    EXPECT_EQ(sdk->GetLong("reward_interval"), 45);
}

}  // namespace
}  // namespace larkspur::testing
