/*
 * Records what it is asked to show and stands in for the player's tap. current_ keeps a closed
 * advert until the next Present, so Current() filters it out.
 */
#include "platform/ads/ScriptedAdPresenter.h"

#include "core/async/Scheduler.h"

namespace larkspur {

void ScriptedAdPresenter::ShowBanner(const std::string&, float heightPx) {
    bannerVisible_ = true;
    bannerHeight_ = heightPx;
    ++bannerShows;
}

void ScriptedAdPresenter::HideBanner() { bannerVisible_ = false; }

void ScriptedAdPresenter::Present(std::shared_ptr<AdOverlay> overlay) {
    presented.push_back(overlay->Kind());
    current_ = overlay;
    // The timer holds the advert weakly, and its Close does nothing if the advert was already
    // closed by a tap.
    if (closeAfterMs) scope_.Spawn(CloseLaterAsync(overlay, *closeAfterMs), "scripted advert close");
}

bool ScriptedAdPresenter::TapClose() {
    if (!Current()) return false;
    auto overlay = current_;
    overlay->Close();
    return true;
}

Task<void> ScriptedAdPresenter::CloseLaterAsync(std::weak_ptr<AdOverlay> overlay, int64_t ms) {
    co_await DelayRealtime(ms);
    if (auto o = overlay.lock()) o->Close();
}

}  // namespace larkspur
