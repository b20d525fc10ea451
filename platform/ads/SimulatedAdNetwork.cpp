/*
 * Simulates the ad SDK with one shared Core and a small state object for each advert. Load records
 * the request and posts a job; when the delay is over, the worker thread decides the outcome,
 * updates the state and calls the listener there. Show is called on the main thread and turns a
 * loaded advert into an overlay, or a banner into a strip, on the presenter. The state's mutex
 * guards the flags that both threads use, and it is released before listeners or the presenter are
 * called.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace larkspur {

// The network and each advert it creates share ownership of the Core, so an advert still works
// after the network object is destroyed. The references inside are not owned.
struct SimulatedAdNetwork::Core {
    Core(IAdWorker& w, IAdPresenter& p, const INetworkReachability& n, MainThreadPost post, SimulatedAdNetworkOptions o)
        : worker(w),
          presenter(p),
          network(n),
          toMainThread(std::move(post)),
          options(o),
          fill(o.fill),
          screenWidthPx(o.screenWidthPx) {}

    IAdWorker& worker;
    IAdPresenter& presenter;
    const INetworkReachability& network;
    MainThreadPost toMainThread;
    SimulatedAdNetworkOptions options;
    // These two start from the options and are the values read afterwards; they are atomic because
    // the setters may run while the worker or the main thread reads them.
    std::atomic<bool> fill;
    std::atomic<float> screenWidthPx;

    mutable std::mutex requestsMutex;
    std::vector<RecordedRequest> requests;

    void Record(AdFormat format, const std::string& unitId, const AdRequest& request) {
        std::lock_guard lock(requestsMutex);
        requests.push_back({format, unitId, request});
    }

    // The outcome of a load, decided when it completes (the switches may have changed meanwhile).
    std::optional<AdError> Outcome(const std::string& unitId) const {
        // The order of the tests decides which error wins: an empty id is an invalid request even
        // when offline, and being offline hides a lack of fill.
        if (unitId.empty()) return AdError{AdError::Code::InvalidRequest, "Invalid request: the ad unit id is empty"};
        if (!network.IsNetworkReachable())
            return AdError{AdError::Code::NetworkError, "Network error: the simulated network is offline"};
        if (!fill.load()) return AdError{AdError::Code::NoFill, "No fill: no advert for the unit '" + unitId + "'"};
        return std::nullopt;
    }
};

namespace {

using Core = SimulatedAdNetwork::Core;

// The state an advert shares with its pending load.
struct AdState {
    explicit AdState(std::string id) : unitId(std::move(id)) {}
    const std::string unitId;
    // Guards the flags and loadSeq below; unitId is const and needs no lock.
    std::mutex mutex;
    bool destroyed = false;
    bool loaded = false;
    bool shown = false;
    uint64_t loadSeq = 0;  // a newer load makes an older one's result void
};

// Starts a load: records the request and lets the worker decide it after the load delay. The
// job keeps only weak hold of the network, so a network torn down meanwhile simply stays silent.
template <typename OnDone>
void StartLoad(const std::shared_ptr<Core>& core, AdFormat format, const std::shared_ptr<AdState>& state,
               const AdRequest& request, OnDone onDone) {
    // Recorded before the destroyed test, so a load asked of a destroyed advert still shows up in
    // Requests() although it reports nothing.
    core->Record(format, state->unitId, request);
    uint64_t seq = 0;
    {
        std::lock_guard lock(state->mutex);
        if (state->destroyed) return;
        // A new load withdraws the advert loaded before it, so IsLoaded() is false until the new
        // result arrives.
        state->loaded = false;
        seq = ++state->loadSeq;
    }
    std::weak_ptr<Core> weakCore = core;
    core->worker.Post(core->options.loadDelayMs, [weakCore, state, seq, onDone] {
        auto c = weakCore.lock();
        if (!c) return;
        auto error = c->Outcome(state->unitId);
        {
            std::lock_guard lock(state->mutex);
            // With two loads in a row, the first holds seq 1 and the second raises loadSeq to 2;
            // the first job then finds 2 != 1 and ends without touching loaded or calling the
            // listener.
            if (state->destroyed || state->loadSeq != seq) return;
            state->loaded = !error;
        }
        // Called on the worker's thread with the state unlocked, so the listener can call Load or
        // IsLoaded on the same advert without a deadlock.
        onDone(c, error);
    });
}

// A banner needs both a finished load and a call to Show, in either order. Each of the two ends in
// Place, and the one that comes last puts up the strip.
class SimulatedBanner final : public IBannerAd {
public:
    SimulatedBanner(std::shared_ptr<Core> core, std::string unitId, BannerListener listener)
        : core_(std::move(core)),
          state_(std::make_shared<BannerState>(std::move(unitId))),
          listener_(std::move(listener)) {}
    ~SimulatedBanner() override { Destroy(); }

    void Load(const AdRequest& request) override {
        auto state = state_;
        // The job gets its own copy of the listener and a share of the state, because the banner
        // object may be destroyed before the load completes.
        auto listener = listener_;
        StartLoad(core_, AdFormat::Banner, state, request,
                  [state, listener](const std::shared_ptr<Core>& c, const std::optional<AdError>& error) {
                      if (error) {
                          if (listener.onFailedToLoad) listener.onFailedToLoad(*error);
                          return;
                      }
                      // The strip appears from the main thread, as the network's own views do.
                      std::weak_ptr<BannerState> weakState = state;
                      std::weak_ptr<Core> weakCore = c;
                      // Both are held weakly while the function waits for the main thread: if the
                      // banner or the Core is gone by then, no strip appears. A banner hidden or
                      // destroyed meanwhile is caught by the tests in Place.
                      c->toMainThread([weakState, weakCore] {
                          auto s = weakState.lock();
                          auto core = weakCore.lock();
                          if (s && core)
                              s->Place(core->presenter,
                                       SimulatedAdNetwork::BannerHeightFor(core->screenWidthPx.load()));
                      });
                      if (listener.onLoaded) listener.onLoaded();
                  });
    }
    void Show() override {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->destroyed) return;
            state_->visible = true;
        }
        // Does nothing while the load is pending; visible stays set, and the load's completion
        // places the strip later.
        state_->Place(core_->presenter, GetHeightInPixels());
    }
    void Hide() override {
        bool wasOnScreen = false;
        {
            std::lock_guard lock(state_->mutex);
            state_->visible = false;
            // Reading and clearing onScreen in one step under the lock means HideBanner is called
            // once for each strip put up, and not at all for a banner that never appeared.
            wasOnScreen = std::exchange(state_->onScreen, false);
        }
        if (wasOnScreen) core_->presenter.HideBanner();
    }
    void Destroy() override {
        bool wasOnScreen = false;
        {
            std::lock_guard lock(state_->mutex);
            // The destructor calls Destroy too, so a second call must have no effect.
            if (state_->destroyed) return;
            state_->destroyed = true;
            wasOnScreen = std::exchange(state_->onScreen, false);
        }
        if (wasOnScreen) core_->presenter.HideBanner();
    }
    float GetHeightInPixels() const override {
        return SimulatedAdNetwork::BannerHeightFor(core_->screenWidthPx.load());
    }

private:
    struct BannerState : AdState {
        using AdState::AdState;
        bool visible = false;
        bool onScreen = false;
        // Main thread: puts the strip up once the banner is loaded and wanted.
        void Place(IAdPresenter& presenter, float height) {
            {
                std::lock_guard lock(mutex);
                // The onScreen test keeps a reload from calling ShowBanner again: the strip stays
                // up during the reload, and its success changes nothing on screen.
                if (destroyed || !visible || !loaded || onScreen) return;
                onScreen = true;
            }
            presenter.ShowBanner(unitId, height);
        }
    };

    std::shared_ptr<Core> core_;
    std::shared_ptr<BannerState> state_;
    BannerListener listener_;
};

// The listener has no event for a successful load, so the owner learns of it by asking IsLoaded().
// One Load allows one Show.
class SimulatedInterstitial final : public IInterstitialAd {
public:
    SimulatedInterstitial(std::shared_ptr<Core> core, std::string unitId, InterstitialListener listener)
        : core_(std::move(core)),
          state_(std::make_shared<AdState>(std::move(unitId))),
          listener_(std::move(listener)) {}
    ~SimulatedInterstitial() override { Destroy(); }

    void Load(const AdRequest& request) override {
        auto listener = listener_;
        StartLoad(core_, AdFormat::Interstitial, state_, request,
                  [listener](const std::shared_ptr<Core>&, const std::optional<AdError>& error) {
                      if (error && listener.onFailedToLoad) listener.onFailedToLoad(*error);
                  });
    }
    bool IsLoaded() const override {
        std::lock_guard lock(state_->mutex);
        return state_->loaded && !state_->destroyed;
    }
    void Show() override {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->destroyed || !state_->loaded)
                throw std::logic_error("the interstitial for '" + state_->unitId + "' is not loaded");
            state_->loaded = false;  // an advert is shown once
            state_->shown = true;
        }
        AdOverlay::Callbacks callbacks;
        // The overlay gets its own copy of the callback, so destroying this object while the
        // advert is on screen neither closes the overlay nor silences onClosed.
        callbacks.onClosed = listener_.onClosed;
        auto overlay = AdOverlay::Create(AdOverlayKind::Interstitial, state_->unitId, std::move(callbacks));
        core_->presenter.Present(overlay);
        overlay->Start();
    }
    // Only sets the flag: a pending load then ends silently, and a later Show throws.
    void Destroy() override {
        std::lock_guard lock(state_->mutex);
        state_->destroyed = true;
    }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<AdState> state_;
    InterstitialListener listener_;
};

// Differs from the interstitial in reporting successful loads and in answering an impossible Show
// through onFailedToShow instead of an exception.
class SimulatedRewarded final : public IRewardedAd {
public:
    SimulatedRewarded(std::shared_ptr<Core> core, std::string unitId, RewardedListener listener)
        : core_(std::move(core)),
          state_(std::make_shared<AdState>(std::move(unitId))),
          listener_(std::move(listener)) {}
    ~SimulatedRewarded() override { Destroy(); }

    void Load(const AdRequest& request) override {
        auto listener = listener_;
        StartLoad(core_, AdFormat::Rewarded, state_, request,
                  [listener](const std::shared_ptr<Core>&, const std::optional<AdError>& error) {
                      if (error) {
                          if (listener.onFailedToLoad) listener.onFailedToLoad(*error);
                      } else if (listener.onLoaded) {
                          listener.onLoaded();
                      }
                  });
    }
    bool IsLoaded() const override {
        std::lock_guard lock(state_->mutex);
        return state_->loaded && !state_->destroyed;
    }
    void Show() override {
        // The refusal is built under the lock but reported after it is released, so the listener
        // may call Load again straight from onFailedToShow.
        std::optional<AdError> refusal;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->destroyed || !state_->loaded) {
                refusal = AdError{AdError::Code::Internal, "the video for '" + state_->unitId + "' is not ready"};
            } else {
                state_->loaded = false;
                state_->shown = true;
            }
        }
        if (refusal) {
            if (listener_.onFailedToShow) listener_.onFailedToShow(*refusal);
            return;
        }
        AdOverlay::Callbacks callbacks;
        // The wrapper is always set, so the test for an empty listener is made inside it. The
        // overlay calls it at most once, when the countdown ends before the advert is closed.
        callbacks.onReward = [onReward = listener_.onEarnedReward] {
            if (onReward) onReward(AdReward{"hint", 1});
        };
        callbacks.onClosed = listener_.onClosed;
        auto overlay = AdOverlay::Create(AdOverlayKind::Rewarded, state_->unitId, std::move(callbacks));
        // The presenter receives the overlay before Start, so it can already be drawn when the
        // countdown begins.
        core_->presenter.Present(overlay);
        overlay->Start();
    }
    void Destroy() override {
        std::lock_guard lock(state_->mutex);
        state_->destroyed = true;
    }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<AdState> state_;
    RewardedListener listener_;
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(IAdWorker& worker, IAdPresenter& presenter, const INetworkReachability& network,
                                       MainThreadPost toMainThread, SimulatedAdNetworkOptions options)
    : core_(std::make_shared<Core>(worker, presenter, network, std::move(toMainThread), options)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// The job captures nothing but onComplete, so unlike a load it still reports if the network object
// has been destroyed in the meantime.
void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    // Initialisation needs no network: the real SDK reports completion offline too.
    core_->worker.Post(core_->options.initializeDelayMs, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// Size and position are ignored because each enum has a single value. Creating an advert starts no
// load; that waits for Load.
std::unique_ptr<IBannerAd> SimulatedAdNetwork::CreateBanner(const std::string& unitId, BannerSize, AdPosition,
                                                            BannerListener listener) {
    return std::make_unique<SimulatedBanner>(core_, unitId, std::move(listener));
}

std::unique_ptr<IInterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& unitId,
                                                                        InterstitialListener listener) {
    return std::make_unique<SimulatedInterstitial>(core_, unitId, std::move(listener));
}

std::unique_ptr<IRewardedAd> SimulatedAdNetwork::CreateRewarded(const std::string& unitId, RewardedListener listener) {
    return std::make_unique<SimulatedRewarded>(core_, unitId, std::move(listener));
}

// Loads already waiting are affected too, since the switch is read when a load completes.
void SimulatedAdNetwork::SetFill(bool fill) { core_->fill.store(fill); }
bool SimulatedAdNetwork::Fill() const { return core_->fill.load(); }
// A strip already on screen keeps the height it was shown with, while GetHeightInPixels() follows
// the new width at once.
void SimulatedAdNetwork::SetScreenWidth(float px) { core_->screenWidthPx.store(px); }

float SimulatedAdNetwork::BannerHeightFor(float screenWidthPx) {
    constexpr float kBannerDp = 50.0f;
    constexpr float kPortraitWidthDp = 360.0f;
    // Rounded to whole pixels: a width of 400 gives 55.6, so the banner is 56 high.
    return std::round(kBannerDp * screenWidthPx / kPortraitWidthDp);
}

std::vector<SimulatedAdNetwork::RecordedRequest> SimulatedAdNetwork::Requests() const {
    std::lock_guard lock(core_->requestsMutex);
    return core_->requests;
}

// Filters the copy returned by the other overload, which takes the lock itself; holding
// requestsMutex here as well would deadlock.
std::vector<SimulatedAdNetwork::RecordedRequest> SimulatedAdNetwork::Requests(AdFormat format) const {
    std::vector<RecordedRequest> out;
    for (auto& r : Requests())
        if (r.format == format) out.push_back(r);
    return out;
}

}  // namespace larkspur
