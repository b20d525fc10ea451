// A game core on a temporary saved game, with the advertising service over the simulated ad
// network. The network's work runs on a stepped worker timed by the virtual clock, so every load
// lands on a known frame; each frame drains the main-thread queue the way the game loop does.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/async/TaskScope.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/ScriptedAdPresenter.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/native/INetworkReachability.h"
#include "platform/native/RecordingSystemServices.h"
#include "services/AdvertisingService.h"
#include "services/MainThread.h"
#include "services/RegionQuery.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {

// Collects the game's log while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = Logger::SetSink([this](Logger::Level level, std::string_view message) {
            lines.push_back((level == Logger::Level::Error ? "error: " : "") + std::string(message));
        });
    }
    ~LogCapture() { Logger::SetSink(std::move(previous_)); }
    bool Contains(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Logger::Sink previous_;
};

constexpr int64_t kLoadDelayMs = 500;

class ServicesWorld {
public:
    ServicesWorld() {
        world.settings.AndroidAdMobBannerId = "banner-unit";
        world.settings.AndroidAdMobInterstitialId = "interstitial-unit";
        world.settings.AndroidAdMobMovieId = "video-unit";
        world.settings.AndroidApplicationUri = "https://play.google.com/store/apps/details?id=com.example.larkspur";
        auto& c = DependencyContainer::Instance();
        c.Register<AdvertisingService>(*advertising);
    }
    ~ServicesWorld() {
        DependencyContainer::Instance().Unregister<AdvertisingService>(*advertising);
        advertising.reset();
    }

    // One frame as the game loop runs it: SDK events first, then the scheduler, then the
    // "network" gets its turn.
    void Frame() {
        mainThread.Drain();
        world.Frame();
        worker.RunDue();
    }
    void AdvanceMs(int64_t ms) {
        const int64_t end = world.clock.RealTimeUs() + ms * 1000;
        while (world.clock.RealTimeUs() < end) Frame();
    }
    // Runs frames until the virtual real time reaches `seconds` since start.
    void AdvanceToSecond(double seconds) {
        while (static_cast<double>(world.clock.RealTimeUs()) < seconds * 1e6) Frame();
    }
    double NowSeconds() const { return static_cast<double>(world.scheduler.Now(TimeBase::Real)) / 1e6; }

    template <typename T>
    T Run(Task<T> task, int64_t maxMs = 120'000) {
        std::optional<T> result;
        std::exception_ptr failure;
        bool done = false;
        TaskScope scope;
        scope.Spawn([](Task<T> inner, std::optional<T>& out, std::exception_ptr& error, bool& flag) -> Task<void> {
            try {
                out = co_await std::move(inner);
            } catch (...) {
                error = std::current_exception();
            }
            flag = true;
        }(std::move(task), result, failure, done));
        const int64_t start = world.clock.RealTimeUs();
        while (!done) {
            if (world.clock.RealTimeUs() - start > maxMs * 1000) {
                ADD_FAILURE() << "a sequence was still running after " << maxMs << " ms";
                throw std::runtime_error("sequence did not finish");
            }
            Frame();
        }
        if (failure) std::rethrow_exception(failure);
        return *result;
    }
    void RunVoid(Task<void> task, int64_t maxMs = 120'000) {
        Run(
            [](Task<void> inner) -> Task<bool> {
                co_await std::move(inner);
                co_return true;
            }(std::move(task)),
            maxMs);
    }

    // Initialises advertising and lets the first loads land.
    void InitializeAds() {
        RunVoid(advertising->InitializeAsync());
        for (int i = 0; i < 600 && !advertising->Initialized(); ++i) Frame();
        ASSERT_TRUE(advertising->Initialized());
    }
    // Lets the loads asked for so far land and be reported; loads that asking starts stay on their way.
    void CompleteLoads() {
        AdvanceMs(kLoadDelayMs);
        Frame();
    }
    // Frames until no load is on its way any more, also those that landed loads ask for.
    void SettleLoads() {
        for (int i = 0; i < 600 && (worker.PendingCount() > 0 || mainThread.HasPending()); ++i) Frame();
        Frame();
    }
    size_t RequestCount(AdFormat format) const { return ads.Requests(format).size(); }

    // What the sound mixer was asked to hold and resume.
    std::vector<std::string> SoundPauses() const {
        std::vector<std::string> out;
        for (const auto& m : world.sound.music)
            if (m.what == "pause all" || m.what == "unpause all") out.push_back(m.what);
        return out;
    }

    TestWorld world;
    MainThread mainThread;
    NetworkSwitch network;
    SteppedAdWorker worker{[this] { return world.clock.RealTimeUs() / 1000; }};
    ScriptedAdPresenter presenter;
    SimulatedAdNetwork ads{worker, presenter, network,
                           [this](std::function<void()> fn) { mainThread.Post(std::move(fn)); },
                           SimulatedAdNetworkOptions{100, kLoadDelayMs, true, 720}};
    RecordingSystemServices system{"ja-JP"};
    RegionQuery region{system};
    std::unique_ptr<AdvertisingService> advertising =
        std::make_unique<AdvertisingService>(ads, mainThread, region, network);
};

}  // namespace larkspur::testing
