/*
 * Requests, shows and replaces three kinds of advert on top of an ad SDK that reports back through
 * callbacks. A request takes a fresh id, and its event handlers carry that id to the main thread,
 * where they act only if a slot still holds it, so events of a replaced advert fall away. A failed
 * load starts a sequence that waits, checks the network and asks again. Showing an interstitial or
 * a video pauses the sound, waits on a completion source that the closing event fulfils, then
 * requests the next one. Requests do nothing until the SDK has reported that it is initialised.
 */
#include "services/AdvertisingService.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/ProjectSettings.h"
#include "core/async/Scheduler.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

AdvertisingService::AdvertisingService(IAdNetwork& sdk, MainThread& mainThread, const RegionQuery& region,
                                       const INetworkReachability& network)
    : sdk_(sdk), mainThread_(mainThread), regionQuery_(region), network_(network) {}

AdvertisingService::~AdvertisingService() {
    alive_.reset();  // events still on their way to the main thread find nobody
    // The running sequences hold a plain pointer to this object, and the pause and resume handlers
    // capture it, so both are ended before the members go.
    scope_.CancelAll();
    subscriptions_.Dispose();
}

// --- plumbing ---

double AdvertisingService::Now() const { return static_cast<double>(Scheduler::Current().Now(TimeBase::Real)) / 1e6; }

// The returned wrapper works on its own copies and touches no member, so the SDK may call it on a
// thread of its choosing. The token is tested when the posted task runs, not when the event is
// raised, which also drops events queued before the destructor ran. Because the test does not hold
// the token, the service has to be destroyed on the main thread too.
std::function<void()> AdvertisingService::OnMain(std::function<void()> handler) {
    return [alive = std::weak_ptr<int>(alive_), main = &mainThread_, handler = std::move(handler)] {
        main->Post([alive, handler] {
            if (!alive.expired()) handler();
        });
    };
}

// The error is copied into the posted task, since the reference need not outlive the SDK's call.
std::function<void(const AdError&)> AdvertisingService::OnMain(std::function<void(const AdError&)> handler) {
    return [alive = std::weak_ptr<int>(alive_), main = &mainThread_, handler = std::move(handler)](const AdError& e) {
        main->Post([alive, handler, e] {
            if (!alive.expired()) handler(e);
        });
    };
}

// Callers rely on nothing being thrown out of here: the show coroutines must still reach their
// clean-up, such as turning the sound back on, after a failed call. The callable runs before this
// returns, so it may capture locals by reference.
template <typename F>
bool AdvertisingService::SdkCall(std::string_view what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("advertising: could not {0}: {1}", what, e.what());
    } catch (...) {
        Logger::LogErrorFormat("advertising: could not {0}", what);
    }
    return false;
}

AdRequest AdvertisingService::BuildRequest() const {
    AdRequest request;
    request.testDevices = testDeviceIds_;
    // The key is added just for a false answer; otherwise the extra is left out. The answer is
    // read when the request is built, so adverts already requested keep the old one until
    // RefreshRequest replaces them.
    if (Data().IsPersonalizable() == false) request.extras[std::string(NonPersonalizedKey)] = "1";
    return request;
}

// A run without a sound mixer still shows its adverts.
void AdvertisingService::PauseAllSounds() {
    if (auto* sound = CachedService<ISoundMixer>()) sound->PauseAll();
}

void AdvertisingService::UnPauseAllSounds() {
    if (auto* sound = CachedService<ISoundMixer>()) sound->UnPauseAll();
}

// --- properties ---

bool AdvertisingService::IsMovieRewardLoaded() const {
    // Only the front video counts, because that is the one ShowMovieAsync takes. With a loading
    // video in front and a loaded one behind it, this is false.
    return !movieAds_.empty() && movieAds_.front().ad && movieAds_.front().ad->IsLoaded();
}

bool AdvertisingService::IsMovieRewardAvailable() const {
    // The bound is inclusive: with the moment at 50.0, the video is available at 50.0 but not at
    // 49.9.
    return IsMovieRewardLoaded() && expiredRewardInterval_ <= Now();
}

const std::string& AdvertisingService::Region() const {
    if (!region_) region_ = regionQuery_.GetRegion();
    return *region_;
}

bool AdvertisingService::RequiredGDPR() const {
    const auto& region = Region();
    // The match is exact and case-sensitive: "FR" is found, "fr" is not.
    return std::find(EeaRegions.begin(), EeaRegions.end(), region) != EeaRegions.end();
}

// --- initialisation ---

Task<void> AdvertisingService::InitializeAsync() {
    co_await mainThread_.Switch();
    // The flag stays set after a successful start, which turns later calls away. It is cleared
    // only when the start itself throws, so that the call can be tried again.
    if (initializing_) co_return;
    initializing_ = true;
    if (!SdkCall("start the ad SDK", [&] { sdk_.Initialize(OnMain([this] { OnInitializationComplete(); })); }))
        initializing_ = false;
}

void AdvertisingService::OnInitializationComplete() {
    const auto& settings = Settings();
    // The unit ids and the initialised flag must be set before the requests below, which return at
    // once when the flag is off or their id is empty.
    bannerUnitId_ = settings.AndroidAdMobBannerId;
    interstitialUnitId_ = settings.AndroidAdMobInterstitialId;
    movieUnitId_ = settings.AndroidAdMobMovieId;
    initialized_ = true;
    // Ids put in before this point are dropped; those added later go into the requests built from
    // then on.
    testDeviceIds_.clear();
    Logger::Log("advertising: initialised");
    RequestInterstitial();
    RequestMovie();
    // Subscribing this late means that a return to the app before the SDK is ready does not try to
    // show an interstitial.
    subscriptions_ += Model().Paused().Subscribe([this](const bool&) { OnPaused(); });
    subscriptions_ += Model().Resumed().Subscribe([this](const bool&) { OnResumed(); });
}

void AdvertisingService::OnResumed() {
    // The skip flag works once: it suppresses the interstitial for one return and is then cleared.
    // ShowMovieAsync sets it, and callers may set it too.
    if (!isSkipInterstitial_) scope_.Spawn(ShowInterstitialFromBackgroundAsync(this), "interstitial on return");
    isSkipInterstitial_ = false;
}

Task<void> AdvertisingService::ShowInterstitialFromBackgroundAsync(AdvertisingService* self) {
    co_await self->ShowInterstitialAsync();
}

// --- banner ---

void AdvertisingService::ShowBanner() {
    if (footerBannerView_) {
        SdkCall("show the banner", [&] { footerBannerView_->ad->Show(); });
    } else {
        RequestBanner();
        if (footerBannerView_) SdkCall("show the banner", [&] { footerBannerView_->ad->Show(); });
    }
    // The wish is kept even when there is no banner to show yet; RetryBannerAsync reads it to
    // decide whether a new banner appears at once.
    isShowBanner_ = true;
}

void AdvertisingService::HideBanner() {
    if (footerBannerView_) SdkCall("hide the banner", [&] { footerBannerView_->ad->Hide(); });
    isShowBanner_ = false;
}

void AdvertisingService::DestroyBanner() {
    if (!footerBannerView_) return;
    // The slot is emptied even if the SDK call fails, so later events with this id find nothing.
    SdkCall("destroy the banner", [&] { footerBannerView_->ad->Destroy(); });
    footerBannerView_.reset();
}

void AdvertisingService::RequestBanner() {
    if (!initialized_ || bannerUnitId_.empty()) return;
    // There is one banner slot, so the old banner is destroyed before its replacement is created.
    DestroyBanner();
    const uint64_t id = ++nextAdId_;
    BannerListener listener{OnMain([this, id] { OnBannerLoaded(id); }),
                            OnMain([this, id](const AdError& e) { OnBannerFailedToLoad(id, e); })};
    SdkCall("request a banner", [&] {
        auto ad =
            sdk_.CreateBanner(bannerUnitId_, BannerSize::FullWidthAdaptive, AdPosition::Bottom, std::move(listener));
        // The slot is filled before Load is called, so that the events of this load have an id to
        // match.
        footerBannerView_ = BannerSlot{id, std::move(ad)};
        footerBannerView_->ad->Load(BuildRequest());
    });
}

void AdvertisingService::OnBannerLoaded(uint64_t id) {
    // Clearing the flag below makes this a one-time step: further loads reported for the same
    // banner do not measure the height again.
    if (!footerBannerView_ || footerBannerView_->id != id || !footerBannerView_->loadedSubscribed) return;
    footerBannerView_->loadedSubscribed = false;
    scope_.Spawn(SettleBannerHeightAsync(this, id), "banner height");
}

Task<void> AdvertisingService::SettleBannerHeightAsync(AdvertisingService* self, uint64_t id) {
    // The banner takes its final size a few frames after loading.
    for (int i = 0; i < BannerSettleFrames; ++i) co_await NextFrame();
    // The banner may have been destroyed or replaced during the wait, so the id is checked again
    // before the height is read.
    if (self->footerBannerView_ && self->footerBannerView_->id == id)
        self->bannerHeight_ = self->footerBannerView_->ad->GetHeightInPixels();
}

void AdvertisingService::OnBannerFailedToLoad(uint64_t id, const AdError& error) {
    if (!footerBannerView_ || footerBannerView_->id != id || !footerBannerView_->failedSubscribed) return;
    Logger::LogErrorFormat("advertising: the banner failed to load: {0}", error.message);
    scope_.Spawn(RetryBannerAsync(this, id), "banner retry");
}

Task<void> AdvertisingService::RetryBannerAsync(AdvertisingService* self, uint64_t id) {
    // The attempts count looks at the network, not requests: up to ten waits of 30 seconds, so it
    // gives up after about five minutes offline. The first look that finds a network makes one
    // request and ends; if that one fails too, its own event starts a new sequence under a new id.
    for (int attempt = 0; attempt < MaxRetryCount; ++attempt) {
        co_await DelayRealtime(RetryDelayMs, WaitKind::Background);
        // A refresh or a newer request has taken over.
        if (!self->footerBannerView_ || self->footerBannerView_->id != id) co_return;
        if (self->network_.IsNetworkReachable()) {
            // This replaces the slot, and with it the id this sequence was started for, so it has
            // to end right after.
            self->RequestBanner();
            // Our banners stay hidden until shown, so a wanted one is shown at once.
            if (self->isShowBanner_ && self->footerBannerView_)
                self->SdkCall("show the banner", [&] { self->footerBannerView_->ad->Show(); });
            co_return;
        }
    }
}

// --- interstitial ---

void AdvertisingService::DestroyInterstitial() {
    if (!interstitialAd_) return;
    SdkCall("destroy the interstitial", [&] { interstitialAd_->ad->Destroy(); });
    interstitialAd_.reset();
}

void AdvertisingService::RequestInterstitial() {
    if (!initialized_ || interstitialUnitId_.empty()) return;
    // As with the banner there is a single slot; the fresh id taken next cuts off the old advert's
    // events and retries.
    DestroyInterstitial();
    const uint64_t id = ++nextAdId_;
    InterstitialListener listener{OnMain([this, id](const AdError& e) { OnInterstitialFailedToLoad(id, e); }),
                                  OnMain([this, id] { OnInterstitialClosed(id); })};
    SdkCall("request an interstitial", [&] {
        auto ad = sdk_.CreateInterstitial(interstitialUnitId_, std::move(listener));
        interstitialAd_ = InterstitialSlot{id, std::move(ad)};
        interstitialAd_->ad->Load(BuildRequest());
    });
}

void AdvertisingService::OnInterstitialFailedToLoad(uint64_t id, const AdError& error) {
    if (!interstitialAd_ || interstitialAd_->id != id || !interstitialAd_->failedSubscribed) return;
    Logger::LogErrorFormat("advertising: the interstitial failed to load: {0}", error.message);
    scope_.Spawn(RetryInterstitialAsync(this, id), "interstitial retry");
}

Task<void> AdvertisingService::RetryInterstitialAsync(AdvertisingService* self, uint64_t id) {
    for (int attempt = 0; attempt < MaxRetryCount; ++attempt) {
        // On the first pass the failed advert is still in its slot and is destroyed here. From
        // then on an empty slot is the sign that no one else has asked.
        if (auto& current = self->interstitialAd_) {
            if (current->id != id) co_return;  // a newer request has taken over
            if (current->ad->IsLoaded()) co_return;
            self->DestroyInterstitial();
        }
        co_await DelayRealtime(RetryDelayMs, WaitKind::Background);
        // A slot filled during the wait belongs to a newer request, which this sequence must leave
        // alone.
        if (self->interstitialAd_) co_return;
        if (self->network_.IsNetworkReachable()) {
            self->RequestInterstitial();
            co_return;
        }
    }
}

Task<bool> AdvertisingService::ShowInterstitialAsync() {
    co_await mainThread_.Switch();
    const double now = Now();
    // The time is checked last, so a call refused for lack of a loaded advert does not use up the
    // interval.
    if (!initialized_ || !interstitialAd_ || !interstitialAd_->ad->IsLoaded() || now < expiredInterstitialInterval_)
        co_return false;
    // The interval runs from the start of the show, even if the show then fails. With the default
    // two minutes and a show at 300.0, calls are refused until 420.0.
    expiredInterstitialInterval_ = now + static_cast<double>(interstitialInterval_.count());
    PauseAllSounds();
    // A new source for this show. The closing handler completes the member while this coroutine
    // waits on the copy, so the two must share one result.
    interstitialTcs_ = CompletionSource<bool>();
    auto completion = interstitialTcs_;
    // The closing event is ignored until this is set, as the slot starts with it off.
    interstitialAd_->closedSubscribed = true;
    bool result = false;
    // If Show throws, there is no closing event to wait for, so the wait is skipped and the result
    // stays false.
    if (SdkCall("show the interstitial", [&] { interstitialAd_->ad->Show(); }))
        result = co_await completion.WaitAsync();
    UnPauseAllSounds();
    RequestInterstitial();
    co_return result;
}

void AdvertisingService::OnInterstitialClosed(uint64_t id) {
    if (!interstitialAd_ || interstitialAd_->id != id || !interstitialAd_->closedSubscribed) return;
    // The slot is emptied before the result is set, so the waiting show finds it free and a
    // repeated closing event is ignored.
    DestroyInterstitial();
    interstitialTcs_.TrySetResult(true);
}

// --- rewarded videos ---

void AdvertisingService::RequestMovie() {
    if (!initialized_ || movieUnitId_.empty()) return;
    const auto request = BuildRequest();
    const uint64_t id = ++nextAdId_;
    RewardedListener listener;
    listener.onLoaded = OnMain([this, id] { OnMovieLoaded(id); });
    listener.onFailedToLoad = OnMain([this, id](const AdError& e) { OnMovieFailedToLoad(id, e); });
    // The reward's content is dropped here: the game learns only that a reward was earned, not its
    // kind or amount.
    auto onReward = OnMain([this, id] { OnMovieEarnedReward(id); });
    listener.onEarnedReward = [onReward](const AdReward&) { onReward(); };
    listener.onClosed = OnMain([this, id] { OnMovieClosed(id); });
    listener.onFailedToShow = OnMain([this, id](const AdError& e) { OnMovieFailedToShow(id, e); });
    SdkCall("request a rewarded video", [&] {
        auto ad = sdk_.CreateRewarded(movieUnitId_, std::move(listener));
        // Queued before it has loaded, so the queue counts loading videos too.
        movieAds_.push_back(MovieSlot{id, std::move(ad)});
        movieAds_.back().ad->Load(request);
    });
}

AdvertisingService::MovieSlot* AdvertisingService::FindQueuedMovie(uint64_t id) {
    // The search covers queued videos, not the one on screen. The pointer holds only until the
    // slot is removed from the queue.
    for (auto& slot : movieAds_)
        if (slot.id == id) return &slot;
    return nullptr;
}

void AdvertisingService::OnMovieLoaded(uint64_t id) {
    auto* slot = FindQueuedMovie(id);
    if (!slot || !slot->loadedSubscribed) return;
    scope_.Spawn(NotifyMovieRewardsLoadedAfterInterval(this), "video loaded notice");
    // Videos are loaded one after another: the first one to load finds a queue of 1 and requests a
    // second, which finds 2 and stops.
    if (movieAds_.size() < static_cast<size_t>(MaxMovieCount)) RequestMovie();
}

Task<void> AdvertisingService::NotifyMovieRewardsLoadedAfterInterval(AdvertisingService* self) {
    co_await self->mainThread_.Switch();
    const double now = self->Now();
    // The notice waits until a video may be shown again. With the moment at 100.0 and now at 97.5,
    // that is 2500 ms; fractions of a millisecond are cut off.
    if (self->expiredRewardInterval_ > now)
        co_await DelayRealtime(static_cast<int64_t>(std::floor((self->expiredRewardInterval_ - now) * 1000)),
                               WaitKind::Background);
    // The state is read after the wait, so subscribers get false if the video was shown or dropped
    // in the meantime.
    self->movieRewardsLoaded_.OnNext(self->IsMovieRewardLoaded());
}

void AdvertisingService::OnMovieFailedToLoad(uint64_t id, const AdError& error) {
    auto* slot = FindQueuedMovie(id);
    if (!slot || !slot->failedSubscribed) return;
    Logger::LogErrorFormat("advertising: a rewarded video failed to load: {0}", error.message);
    // The failed video leaves the queue wherever it stands, so it cannot block a loaded one.
    SdkCall("destroy a rewarded video", [&] { slot->ad->Destroy(); });
    std::erase_if(movieAds_, [id](const MovieSlot& s) { return s.id == id; });
    // The failed slot is gone, so the retry cannot recognise itself by id as the other two do; it
    // carries the generation instead.
    scope_.Spawn(RetryMovieAsync(this, movieGeneration_), "video retry");
}

Task<void> AdvertisingService::RetryMovieAsync(AdvertisingService* self, uint64_t generation) {
    for (int attempt = 0; attempt < MaxRetryCount; ++attempt) {
        co_await DelayRealtime(RetryDelayMs, WaitKind::Background);
        if (self->movieGeneration_ != generation) co_return;  // a refresh has asked anew
        // The queue may have filled up during the wait, and another request would exceed the
        // limit.
        if (self->movieAds_.size() >= static_cast<size_t>(MaxMovieCount)) co_return;
        if (self->network_.IsNetworkReachable()) {
            self->RequestMovie();
            co_return;
        }
    }
}

Task<bool> AdvertisingService::ShowMovieAsync(bool ignoreInterval) {
    co_await mainThread_.Switch();
    const double now = Now();
    // ignoreInterval lifts just the waiting time; the front video must be loaded in either case.
    if (!initialized_ || movieUnitId_.empty() || !IsMovieRewardLoaded() ||
        (!ignoreInterval && now < expiredRewardInterval_)) {
        Logger::LogFormat("expiredRewardInterval={0}, now={1}", expiredRewardInterval_, now);
        co_return false;
    }
    PauseAllSounds();
    // Moving the video out of the queue keeps it apart from the loading ones: RefreshRequest
    // empties the queue without touching the video on screen.
    shownMovie_ = std::move(movieAds_.front());
    movieAds_.pop_front();
    shownMovie_->loadedSubscribed = false;
    shownMovie_->failedSubscribed = false;
    // Closing the video may count as a return to the app, and this keeps an interstitial from
    // following it.
    isSkipInterstitial_ = true;
    movieTcs_ = CompletionSource<bool>();
    auto completion = movieTcs_;
    // Cleared for each show, so that a reward from an earlier video cannot count for this one.
    movieFinised_ = false;
    bool result = false;
    // The result is true only if the reward event came before the closing one. When Show throws,
    // neither is awaited and the slot is released here.
    if (SdkCall("show a rewarded video", [&] { shownMovie_->ad->Show(); }))
        result = co_await completion.WaitAsync();
    else
        FinishShownMovie();
    UnPauseAllSounds();
    RequestMovie();
    co_return result;
}

void AdvertisingService::OnMovieEarnedReward(uint64_t id) {
    if (!shownMovie_ || shownMovie_->id != id || !shownMovie_->rewardSubscribed) return;
    movieFinised_ = true;
    // The interval starts when the reward is earned, so a video closed early does not delay the
    // next one. At the default of 0 there is no wait.
    expiredRewardInterval_ = Now() + static_cast<double>(rewardInterval_.count());
}

void AdvertisingService::FinishShownMovie() {
    if (!shownMovie_) return;
    SdkCall("destroy a rewarded video", [&] { shownMovie_->ad->Destroy(); });
    shownMovie_.reset();
}

void AdvertisingService::OnMovieClosed(uint64_t id) {
    if (!shownMovie_ || shownMovie_->id != id || !shownMovie_->closedSubscribed) return;
    // The flag is only read after this, and the slot is already free when the waiting show
    // continues.
    FinishShownMovie();
    movieTcs_.TrySetResult(movieFinised_);
}

void AdvertisingService::OnMovieFailedToShow(uint64_t id, const AdError& error) {
    if (!shownMovie_ || shownMovie_->id != id || !shownMovie_->failedShowSubscribed) return;
    Logger::LogErrorFormat("advertising: a rewarded video failed to show: {0}", error.message);
    FinishShownMovie();
    // Completing the source here as well keeps ShowMovieAsync from waiting for a closing event;
    // without a reward the result is false.
    movieTcs_.TrySetResult(movieFinised_);
}

// --- consent change ---

void AdvertisingService::RefreshRequest() {
    if (footerBannerView_) {
        SdkCall("hide the banner", [&] { footerBannerView_->ad->Hide(); });
        isShowBanner_ = false;
        DestroyBanner();
    }
    DestroyInterstitial();
    for (auto& slot : movieAds_) SdkCall("destroy a rewarded video", [&] { slot.ad->Destroy(); });
    movieAds_.clear();
    // Retries started before this point compare their generation after the wait and stop, so they
    // add no videos beside the request below.
    ++movieGeneration_;

    if (isShowBanner_) {
        RequestBanner();
        if (footerBannerView_) SdkCall("show the banner", [&] { footerBannerView_->ad->Show(); });
    }
    // One video is enough here, since its load event requests the second.
    RequestInterstitial();
    RequestMovie();
}

}  // namespace larkspur
