// Draws the simulated ad network's adverts in the view tree: the footer banner, and the
// interstitial or rewarded video as a full-screen overlay that blocks every touch below it until
// the player closes it with `AdCloseButton` (a video shows "Reward in N" counting down on real
// time, then "Reward granted").
//
// Everything lives in one layer view, the last child of the view it is attached to and kept last
// every frame, so attached to the tree's root it is above every screen, page, dialog and the
// loading indicator. The presenter may exist before the tree (the ad services are built with it):
// what the network asks for meanwhile is shown on Attach.
//
//     ViewAdPresenter ads;                      // before the services that take it
//     ...
//     ads.Attach(tree.Root());                  // once the tree is up
//     ...
//     ads.Detach();                             // before the tree and the scheduler go
//
// Main thread only, as the network calls it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Subject.h"
#include "platform/ads/IAdPresenter.h"
#include "shell/ads/AdViews.h"
#include "shell/view/Geometry.h"
#include "shell/view/Ref.h"
#include "shell/view/TweenRunner.h"

namespace larkspur {

class AdLayerBehaviour;
class Behaviour;
class View;
class ViewTree;

class ViewAdPresenter final : public IAdPresenter {
public:
    static constexpr std::string_view LayerName = "AdLayer";

    ViewAdPresenter() = default;
    ~ViewAdPresenter() override;
    ViewAdPresenter(const ViewAdPresenter&) = delete;
    ViewAdPresenter& operator=(const ViewAdPresenter&) = delete;

    // Puts the layer under `parent` (normally the tree's root) and shows what is already asked
    // for. Attaching again moves the layer. Throws std::invalid_argument when `parent` is not a
    // live view of a tree.
    void Attach(View& parent);
    void Attach(ViewTree& tree);
    // Takes the layer out and lets go of the advert on show without closing it (the game is
    // going). The banner, being only a wish, comes back on the next Attach.
    void Detach();
    bool IsAttached() const { return static_cast<bool>(layer_); }

    // --- IAdPresenter ---
    void ShowBanner(const std::string& unitId, float heightPx) override;
    void HideBanner() override;
    void Present(std::shared_ptr<AdOverlay> overlay) override;
    bool CloseOnBack() override;

    // --- what the frame loop, the debug tools and the tests look at ---
    bool BannerWanted() const { return banner_.has_value(); }
    // A full-screen advert is up; CountingDown() while its reward is still on its way.
    bool Showing() const;
    bool CountingDown() const;
    // The advert on show, or null.
    AdOverlay* Current() const { return Showing() ? overlay_.get() : nullptr; }
    // The layer, the banner strip and the overlay's root, or null.
    View* LayerView() const { return layer_.Get(); }
    View* BannerView() const { return bannerView_.Get(); }
    View* OverlayView() const { return overlayViews_.root.Get(); }

private:
    friend class AdLayerBehaviour;

    struct BannerWish {
        std::string unitId;
        float heightPx = 0;
    };

    // From the layer's behaviour: every frame, and when the layer went with its parent.
    void Refresh();
    void KeepOnTop();
    void OnLayerGone();

    void DestroyLayer();
    void PlaceBanner();
    void DropBannerView();
    void BuildOverlay();
    void DropOverlay();
    void OnOverlayChanged();
    void UpdateOverlay();
    float BannerBottomUnits(const ViewTree& tree) const;

    Ref<View> layer_;
    Ref<Behaviour> behaviour_;

    std::optional<BannerWish> banner_;
    Ref<View> bannerView_;
    float bannerUnits_ = 0;   // the height and lower edge the strip was built with
    float bannerBottom_ = 0;

    std::shared_ptr<AdOverlay> overlay_;
    Subscription overlayChanged_;
    int64_t presentedUs_ = 0;  // real time
    adviews::OverlayViews overlayViews_;
    int shownSeconds_ = -1;
    bool shownGranted_ = false;
    TweenHandle kite_;
    std::optional<Vec2> kiteHome_;
};

}  // namespace larkspur
