// A presenter with no screen: it keeps the banner's state and the advert on show, and plays the
// player's part by tapping `AdCloseButton` when told to, or by itself a set time after each advert
// appeared (real time). Tests and headless runs use it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/IAdPresenter.h"

namespace larkspur {

class ScriptedAdPresenter final : public IAdPresenter {
public:
    explicit ScriptedAdPresenter(std::optional<int64_t> closeAfterMs = std::nullopt) : closeAfterMs(closeAfterMs) {}

    void ShowBanner(const std::string& unitId, float heightPx) override;
    void HideBanner() override;
    void Present(std::shared_ptr<AdOverlay> overlay) override;
    bool CloseOnBack() override { return TapClose(); }

    // Taps the close button of the advert on show; false when none is.
    bool TapClose();
    // The advert on show, or nullptr.
    AdOverlay* Current() const { return current_ && !current_->IsClosed() ? current_.get() : nullptr; }
    bool BannerVisible() const { return bannerVisible_; }
    float BannerHeight() const { return bannerHeight_; }

    // Real milliseconds after which each advert closes by itself; nullopt waits for TapClose().
    std::optional<int64_t> closeAfterMs;
    std::vector<AdOverlayKind> presented;  // every advert shown, in order
    int bannerShows = 0;

private:
    static Task<void> CloseLaterAsync(std::weak_ptr<AdOverlay> overlay, int64_t ms);

    std::shared_ptr<AdOverlay> current_;
    bool bannerVisible_ = false;
    float bannerHeight_ = 0;
    TaskScope scope_;
};

}  // namespace larkspur
