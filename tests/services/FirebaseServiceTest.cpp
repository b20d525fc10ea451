/*
 * Drives the service that tunes adverts and the latest version from a remote configuration, and
 * that passes events on to an analytics SDK. Most tests write remote-config.json into a temporary
 * directory, run the initialisation to its end and then read the results from the advertising
 * service, the game model, the captured log and analytics.log. The configuration has to be written
 * before the initialisation, which is what fetches it. A second, hand-made SDK answers from other
 * threads, to show that the results still arrive through the main-thread queue. The last two tests
 * check the text formats alone and need no world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/GameModel.h"
#include "platform/analytics/LocalAnalytics.h"
#include "services/FirebaseService.h"
#include "tests/services/ServicesWorld.h"

namespace larkspur::testing {
namespace {

using namespace std::chrono_literals;

// A file that is missing or cannot be opened gives an empty string, not an error. A search for a
// text that must be there then fails, as it should, but a search for a text that must be absent
// would pass, so pair it with a positive one.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The constructor registers the same object twice, once under its own type and once as
// IAnalyticsService, so that code asking for either gets the instance under test.
class FirebaseServiceTest : public ::testing::Test {
protected:
    FirebaseServiceTest() {
        DependencyContainer::Instance().Register<FirebaseService>(firebase);
        DependencyContainer::Instance().Register<IAnalyticsService>(firebase);
    }
    void RemoteConfig(const std::string& json) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and a following Initialize() reads the whole text. Truncating drops what an earlier call
        // wrote.
        std::ofstream(w.world.dir.Path() / "remote-config.json", std::ios::trunc) << json;
    }
    void Initialize() { w.RunVoid(firebase.InitializeAsync()); }
    std::string AnalyticsLog() const { return ReadAll(w.world.dir.Path() / "analytics.log"); }
    AdvertisingService& ads() { return *w.advertising; }

    // The order of these three members matters: the SDK is built from the world's network and
    // directory, and the service from the SDK and the world's main thread. Destruction runs the
    // other way, so the service goes first.
    ServicesWorld w;
    // No remote path is named, so the SDK falls back to remote-config.json in this directory, the
    // file that RemoteConfig() writes.
    LocalAnalytics sdk{w.network, LocalAnalyticsOptions{w.world.dir.Path(), std::nullopt, {}}};
    FirebaseService firebase{sdk, w.mainThread};
};

TEST_F(FirebaseServiceTest, ASuccessfulFetchTunesTheAdvertsAndNamesTheLatestVersion) {
    RemoteConfig(R"({"interstitial_interval": 300, "reward_interval": 30, "latest_version": "1.5"})");
    LogCapture log;
    Initialize();
    EXPECT_TRUE(firebase.IsInitialized());
    EXPECT_EQ(ads().InterstitialInterval(), 300s);
    EXPECT_EQ(ads().RewardInterval(), 30s);
    EXPECT_FLOAT_EQ(w.world.model->LatestVersion(), 1.5f);
    EXPECT_TRUE(log.Contains("InterstitialInterval=00:05:00, RewardInterval=00:00:30, LatestVersion=1.5"));
    EXPECT_NE(AnalyticsLog().find(R"("event":"login")"), std::string::npos);

    // Five minutes between interstitials from now on.
    w.presenter.closeAfterMs = 500;
    w.InitializeAds();
    // With 300 s between adverts, the one at 10 s shows, the one at 200 s comes 190 s later and is
    // refused, and the one at 311 s is 301 s after the first, or 300.5 s after it closed. The
    // built-in 120 s would have let the second one through, so the refusal proves that the fetched
    // value is in force.
    for (const auto& [at, shows] : {std::pair{10.0, true}, std::pair{200.0, false}, std::pair{311.0, true}}) {
        w.AdvanceToSecond(at);
        w.SettleLoads();
        EXPECT_EQ(w.Run(ads().ShowInterstitialAsync()), shows) << "at " << at << " s";
    }
}

TEST(FirebaseFetchTest, WithoutASuccessfulFetchTheBuiltInValuesStay) {
    struct Case {
        const char* name;
        bool online;
        const char* file;  // nullptr: none
    };
    // The offline case has a valid file with 300 in it, so the network alone keeps that value out.
    // The broken file stops in the middle of a value.
    for (const Case c : {Case{"offline", false, R"({"interstitial_interval": 300})"}, Case{"no file", true, nullptr},
                         Case{"broken file", true, R"({"interstitial_interval": )"}}) {
        // Each case gets a fresh world, because intervals and version set by one case would
        // otherwise carry over into the next. That is why this test does without the fixture.
        ServicesWorld world;
        if (c.file) std::ofstream(world.world.dir.Path() / "remote-config.json") << c.file;
        world.network.SetOnline(c.online);
        LocalAnalytics local(world.network, LocalAnalyticsOptions{world.world.dir.Path(), std::nullopt, {}});
        FirebaseService service(local, world.mainThread);
        world.RunVoid(service.InitializeAsync());
        // A failed fetch is not a failed initialisation: the service is ready and the values stay
        // at 120 s, 0 s and 1.0.
        EXPECT_TRUE(service.IsInitialized()) << c.name;
        EXPECT_EQ(world.advertising->InterstitialInterval(), 120s) << c.name;
        EXPECT_EQ(world.advertising->RewardInterval(), 0s) << c.name;
        EXPECT_FLOAT_EQ(world.world.model->LatestVersion(), 1.0f) << c.name;
    }
}

TEST_F(FirebaseServiceTest, KeysTheFileLeavesOutTakeTheRegisteredDefaults) {
    RemoteConfig("{}");
    Initialize();
    // An empty object is still a successful fetch, so the registered default of 90 s replaces the
    // built-in 120 s. The two numbers differ, which tells this case apart from a failed fetch.
    EXPECT_EQ(ads().InterstitialInterval(), 90s);
    EXPECT_EQ(ads().RewardInterval(), 0s);
    EXPECT_FLOAT_EQ(w.world.model->LatestVersion(), 1.0f);
}

TEST_F(FirebaseServiceTest, ALatestVersionThatIsNoNumberLeavesThePreviousOne) {
    // Starts from 2.0 because 1.0 is also the default, and a fall back to it could not be told
    // from a value left alone.
    w.world.model->SetLatestVersion(2.0f);
    RemoteConfig(R"({"interstitial_interval": 200, "latest_version": "beta"})");
    Initialize();
    EXPECT_TRUE(firebase.IsInitialized());
    EXPECT_FLOAT_EQ(w.world.model->LatestVersion(), 2.0f);
    // The unusable version does not hold back the interval from the same file.
    EXPECT_EQ(ads().InterstitialInterval(), 200s);
}

TEST_F(FirebaseServiceTest, AnIntervalThatIsNoWholeNumberEndsTheInitialisation) {
    RemoteConfig(R"({"interstitial_interval": "soon", "latest_version": "3"})");
    LogCapture log;
    Initialize();
    // Unlike a bad version, a bad interval is fatal. Neither the interval nor the valid version
    // "3" beside it takes effect, and the interval keeps the built-in 120 s, not the registered 90
    // s.
    EXPECT_FALSE(firebase.IsInitialized());
    EXPECT_EQ(ads().InterstitialInterval(), 120s);
    EXPECT_FLOAT_EQ(w.world.model->LatestVersion(), 1.0f);
    EXPECT_TRUE(log.Contains("error: FirebaseService: initialisation failed: remote value \"interstitial_interval\""));
}

TEST_F(FirebaseServiceTest, ANegativeIntervalCountsAsNone) {
    RemoteConfig(R"({"reward_interval": -5})");
    LogCapture log;
    Initialize();
    EXPECT_EQ(ads().RewardInterval(), 0s);
    EXPECT_TRUE(log.Contains("\"reward_interval\" = -5 is negative"));
}

TEST_F(FirebaseServiceTest, AnIntervalPastAYearIsTakenAsAYear) {
    // Taken as they were, the wait after a rewarded video overflowed its real-time timer and the
    // next video was announced at once.
    RemoteConfig(R"({"interstitial_interval": 9223372036854775807, "reward_interval": 10000000000000})");
    LogCapture log;
    Initialize();
    EXPECT_TRUE(firebase.IsInitialized());
    // The first value is the largest a signed 64-bit integer can hold, the second is ten million
    // million seconds. Both are cut to 365 days, which is 31,536,000 s, and the initialisation
    // goes on.
    EXPECT_EQ(ads().InterstitialInterval(), std::chrono::days(365));
    EXPECT_EQ(ads().RewardInterval(), std::chrono::days(365));
    EXPECT_TRUE(log.Contains("\"reward_interval\" = 10000000000000 is more than a year; taken as a year"));

    // After a video watched to the end the next one is not announced within the year.
    w.presenter.closeAfterMs = AdOverlay::RewardCountdownMs + 100;
    w.InitializeAds();
    w.SettleLoads();
    w.SettleLoads();
    EXPECT_TRUE(w.Run(ads().ShowMovieAsync(true)));
    std::vector<bool> notices;
    // Subscribes only after the video has been shown, so that notices from the loads before it are
    // not counted.
    auto subscription = ads().MovieRewardsLoaded().Subscribe([&](const bool& loaded) { notices.push_back(loaded); });
    w.SettleLoads();
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(ads().IsMovieRewardAvailable());
}

// An SDK that answers from threads of its own, with a dependency status of our choosing.
class ThreadedSdk final : public IAnalyticsSdk {
public:
    explicit ThreadedSdk(DependencyStatus status) : status_(status) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        // The answer comes from another thread, but the join means it has been given before this
        // call returns. The service is thus called back off the main thread without the test
        // having to wait for it.
        std::thread([done, s = status_] { done(s); }).join();
    }
    void SetLogLevel(SdkLogLevel) override {}
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>&) override { events.emplace_back(name); }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetDefaults(const std::map<std::string, RemoteValue>&) override {}
    void FetchAsync(std::chrono::seconds expiry, std::function<void()> done) override {
        fetchExpiry = expiry;
        std::thread([done] { done(); }).join();
    }
    LastFetchStatus GetLastFetchStatus() const override { return LastFetchStatus::Success; }
    bool Activate() override { return true; }
    // The same answer for any key, so both intervals come out as 45 s whatever the service asks
    // for.
    int64_t GetLong(std::string_view) const override { return 45; }
    std::string GetString(std::string_view) const override { return "1.25"; }

    std::vector<std::string> events;
    // Stays empty until a fetch is asked for, which lets a test tell "no fetch" from a fetch with
    // some expiry.
    std::optional<std::chrono::seconds> fetchExpiry;

private:
    DependencyStatus status_;
};

TEST_F(FirebaseServiceTest, AnSdkAnsweringFromOtherThreadsIsHeardOnTheMainThread) {
    ThreadedSdk threaded(DependencyStatus::Available);
    FirebaseService service(threaded, w.mainThread);
    w.RunVoid(service.InitializeAsync());
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(threaded.events, std::vector<std::string>{"login"});
    // The service asks for a fetch expiry of one hour, and the login is the single event it sends
    // by itself.
    EXPECT_EQ(threaded.fetchExpiry, std::chrono::seconds(3600));
    EXPECT_EQ(ads().InterstitialInterval(), 45s);
    EXPECT_FLOAT_EQ(w.world.model->LatestVersion(), 1.25f);
}

TEST_F(FirebaseServiceTest, AnUnavailableSdkLeavesTheServiceUninitialised) {
    ThreadedSdk threaded(DependencyStatus::UnavailableMissing);
    FirebaseService service(threaded, w.mainThread);
    LogCapture log;
    w.RunVoid(service.InitializeAsync());
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(threaded.events.empty()) << "no login without the SDK";
    // The dependency check comes first: when it fails, neither the login nor the fetch is
    // attempted and the built-in interval stays.
    EXPECT_FALSE(threaded.fetchExpiry);
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_EQ(ads().InterstitialInterval(), 120s);
}

TEST_F(FirebaseServiceTest, TheGameModelLogsASolvedPuzzleThroughTheService) {
    w.world.data->SetCurrentState(State::Puzzle07);
    TaskScope scope;
    scope.Spawn(w.world.model->GetSolvedAsync());  // the event comes first, before any wait
    EXPECT_NE(AnalyticsLog().find(R"("event":"Puzzle07")"), std::string::npos);
}

TEST_F(FirebaseServiceTest, EventsFollowTheCollectionSwitchAndRefusedOnesGiveFalse) {
    EXPECT_TRUE(firebase.LogEvent("other_apps", {}));
    firebase.SetAnalytics(false);
    // Switching collection off is not a failure: the call still gives true, though the event never
    // reaches the file.
    EXPECT_TRUE(firebase.LogEvent("share", {}));
    firebase.SetAnalytics(true);
    LogCapture log;
    // The space and the exclamation mark make the name invalid. The SDK refuses such names with an
    // exception, which the service turns into false and an error line, so callers need no handler.
    EXPECT_FALSE(firebase.LogEvent("not valid!", {}));
    EXPECT_TRUE(log.Contains("error: FirebaseService: could not log \"not valid!\""));

    const auto text = AnalyticsLog();
    EXPECT_NE(text.find("other_apps"), std::string::npos);
    EXPECT_EQ(text.find("share"), std::string::npos);
    EXPECT_EQ(text.find("not valid"), std::string::npos);
}

TEST(FirebaseFormatTest, IntervalsAsHoursMinutesSeconds) {
    EXPECT_EQ(FirebaseService::FormatDuration(0s), "00:00:00");
    EXPECT_EQ(FirebaseService::FormatDuration(90s), "00:01:30");
    EXPECT_EQ(FirebaseService::FormatDuration(2min), "00:02:00");
    // 26 h and 5 s are one day, two hours, no minutes and five seconds. The day count goes in
    // front with a dot and appears only when there is one, as the other cases show.
    EXPECT_EQ(FirebaseService::FormatDuration(26h + 5s), "1.02:00:05");
}

TEST(FirebaseFormatTest, VersionsAreDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The whole text has to be one finite number: spaces around it, a leading plus and an exponent
    // are accepted ("1e1" is 10), while a second dot, a decimal comma, "nan" and "inf" give no
    // value. The expected values are exact in binary, so comparing floats for equality works here.
    for (const Case c :
         {Case{"1", 1.0f}, Case{"1.5", 1.5f}, Case{" 2.25 ", 2.25f}, Case{"+3", 3.0f}, Case{"1e1", 10.0f},
          Case{"-1", -1.0f}, Case{"beta", std::nullopt}, Case{"1.2.3", std::nullopt}, Case{"", std::nullopt},
          Case{"1,5", std::nullopt}, Case{"nan", std::nullopt}, Case{"inf", std::nullopt}})
        EXPECT_EQ(FirebaseService::ParseVersion(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace larkspur::testing
