/*
 * Runs one advert through flags that are set once and never cleared. Start stamps the real time
 * and, for a rewarded video, spawns the countdown that ends in GrantReward; Close cancels that
 * countdown. GrantReward and Close each set their flag first, then call their callback, then
 * publish changed_.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>

#include "core/async/Scheduler.h"

namespace larkspur {

std::shared_ptr<AdOverlay> AdOverlay::Create(AdOverlayKind kind, std::string unitId, Callbacks callbacks) {
    return std::make_shared<AdOverlay>(Token{}, kind, std::move(unitId), std::move(callbacks));
}

AdOverlay::AdOverlay(Token, AdOverlayKind kind, std::string unitId, Callbacks callbacks)
    : kind_(kind), unitId_(std::move(unitId)), callbacks_(std::move(callbacks)) {}

void AdOverlay::Start() {
    if (started_ || closed_) return;
    started_ = true;
    startedUs_ = Scheduler::Current().Now(TimeBase::Real);
    if (kind_ == AdOverlayKind::Rewarded) scope_.Spawn(CountdownAsync(this), "advert countdown");
}

Task<void> AdOverlay::CountdownAsync(AdOverlay* self) {
    co_await DelayRealtime(RewardCountdownMs);
    self->GrantReward();
}

int AdOverlay::SecondsLeft() const {
    if (kind_ != AdOverlayKind::Rewarded || rewardGranted_ || closed_) return 0;
    if (!started_) return static_cast<int>(RewardCountdownMs / 1000);
    const int64_t elapsedUs = Scheduler::Current().Now(TimeBase::Real) - startedUs_;
    const int64_t leftUs = std::max<int64_t>(0, RewardCountdownMs * 1000 - elapsedUs);
    // Adding 999,999 before the division rounds up: 1.2 s in, 3,800,000 us are left and the result
    // is 4; it reaches 0 only when no time is left.
    return static_cast<int>((leftUs + 999'999) / 1'000'000);
}

void AdOverlay::GrantReward() {
    if (rewardGranted_ || closed_) return;
    auto keep = shared_from_this();  // an observer may drop the last other owner
    rewardGranted_ = true;
    if (callbacks_.onReward) callbacks_.onReward();
    changed_.OnNext(true);
}

void AdOverlay::Close() {
    if (closed_) return;
    auto keep = shared_from_this();
    closed_ = true;
    // The countdown is cancelled before onClosed runs, and closed_ is already set, so a Close()
    // made from inside the callback returns at once.
    scope_.CancelAll();
    if (callbacks_.onClosed) callbacks_.onClosed();
    changed_.OnNext(true);
}

}  // namespace larkspur
