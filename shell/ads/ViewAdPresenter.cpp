/*
 * Holds two wishes, the banner asked for and the advert on show, apart from the views that draw
 * them, so the views can be thrown away and built again as the layer comes and goes. Attach makes
 * the layer and draws the wishes held so far. From then on the layer's behaviour calls in every
 * frame to fit the banner, move or drop the overlay and keep the layer last. An advert also
 * reports through its Changed subscription, so updating and dropping can be reached by either
 * path.
 */
#include "shell/ads/ViewAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "model/DependencyObject.h"
#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "shell/navigation/Screen.h"
#include "shell/view/Behaviour.h"
#include "shell/view/Tween.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

// How the kite bobs in the video: up and back down, a little turned each way.
constexpr Vec2 kKiteSway{6, 18};
constexpr float kKiteDegrees = 6;
// One leg of the sway; the sequence plays two, so a full cycle takes 2.2 seconds.
constexpr float kKiteSeconds = 1.1f;

}  // namespace

// The layer's own behaviour: the tree's frame reaches the presenter through it.
class AdLayerBehaviour final : public Behaviour {
public:
    explicit AdLayerBehaviour(ViewAdPresenter& owner) : owner_(&owner) {}
    // Cuts the link before the presenter destroys the layer itself, so OnDestroy finds null and
    // does not call back into that teardown.
    void Release() { owner_ = nullptr; }

protected:
    void Update() override {
        if (owner_) owner_->Refresh();
    }
    // Last in the frame: whatever was put under the same parent meanwhile stays below.
    void LateUpdate() override {
        if (owner_) owner_->KeepOnTop();
    }
    void OnDestroy() override {
        // The pointer is cleared before the call, so OnLayerGone is reported once at most and no
        // later frame reaches the presenter.
        if (auto* owner = std::exchange(owner_, nullptr)) owner->OnLayerGone();
    }

private:
    ViewAdPresenter* owner_;
};

ViewAdPresenter::~ViewAdPresenter() { Detach(); }

// --- the layer ---

void ViewAdPresenter::Attach(View& parent) {
    // Checked before the old layer is touched: a refused parent leaves the current layer in place.
    if (parent.IsDestroyed() || !parent.Tree())
        throw std::invalid_argument("ViewAdPresenter::Attach: '" + parent.Path() + "' is not a live view of a view tree");
    DestroyLayer();
    View& layer = parent.CreateChild(std::string(LayerName));
    layer.SetAnchors({0, 0}, {1, 1});
    layer.SetOffsets({0, 0}, {0, 0});
    behaviour_ = layer.AddBehaviour<AdLayerBehaviour>(*this).GetRef();
    layer_ = layer.GetRef();
    if (banner_) PlaceBanner();
    // The start time set in Present is kept, so a rewarded advert shown late or moved to a new
    // layer resumes at the progress already run.
    if (overlay_) BuildOverlay();
}

void ViewAdPresenter::Attach(ViewTree& tree) { Attach(tree.Root()); }

void ViewAdPresenter::Detach() {
    DestroyLayer();
    overlayChanged_.Dispose();
    overlay_.reset();
}

// Also runs with no layer: both references then give null, and OnLayerGone resets what is already
// empty.
void ViewAdPresenter::DestroyLayer() {
    if (auto* behaviour = static_cast<AdLayerBehaviour*>(behaviour_.Get())) behaviour->Release();
    if (View* layer = layer_.Get()) layer->Destroy();
    OnLayerGone();
}

void ViewAdPresenter::OnLayerGone() {
    // The views went with the layer (a tween on them ends by itself); the wishes stay.
    layer_.Reset();
    behaviour_.Reset();
    bannerView_.Reset();
    overlayViews_ = {};
    kite_ = {};
}

void ViewAdPresenter::KeepOnTop() {
    View* layer = layer_.Get();
    if (!layer) return;
    // The index counts from zero: of 4 children the last has index 3, and 3 + 1 equals 4, so the
    // order is left alone.
    if (View* parent = layer->Parent(); parent && layer->SiblingIndex() + 1 != parent->ChildCount())
        layer->SetAsLastSibling();
}

void ViewAdPresenter::Refresh() {
    // The canvas may have been scaled anew since the strip was built.
    if (banner_) PlaceBanner();
    if (!overlay_) return;
    // Tested each frame and not only on Changed; the progress bar needs the frame too, as it moves
    // with time.
    if (overlay_->IsClosed())
        DropOverlay();
    else
        UpdateOverlay();
}

// --- the banner ---

void ViewAdPresenter::ShowBanner(const std::string& unitId, float heightPx) {
    // NaN, infinity, zero and negative heights are refused, and a banner shown earlier stays as it
    // was.
    if (!std::isfinite(heightPx) || heightPx <= 0) {
        Logger::LogErrorFormat("ViewAdPresenter: the banner of '{0}' asks for a height of {1} px; it needs a positive one",
                               unitId, heightPx);
        return;
    }
    banner_ = BannerWish{unitId, heightPx};
    PlaceBanner();
}

void ViewAdPresenter::HideBanner() {
    banner_.reset();
    DropBannerView();
}

float ViewAdPresenter::BannerBottomUnits(const ViewTree& tree) const {
    // Above the safe area's lower edge, where the navigator's layout starts counting the banner.
    const ScreenMetrics* screen = CachedService<ScreenMetrics>();
    if (!screen) return 0;
    // A lower edge below zero counts as 0. With an edge of 40 pixels, 1.5 window pixels per pixel
    // and 2 per unit, the strip starts at 40 * 1.5 / 2 = 30 units.
    return std::max(0.0f, screen->safeArea.min.y) * screen->windowPixelsPerPixel / tree.PixelsPerUnit();
}

void ViewAdPresenter::PlaceBanner() {
    View* layer = layer_.Get();
    if (!layer || !banner_ || !layer->Tree()) return;
    const ViewTree& tree = *layer->Tree();
    // The network measures in window pixels.
    const float height = banner_->heightPx / tree.PixelsPerUnit();
    const float bottom = BannerBottomUnits(tree);
    // Exact comparison is enough, since unchanged inputs give the same floats. 100 px at 2 per
    // unit is 50 units; if the scale becomes 2.5 it is 40, and the strip is built anew.
    if (bannerView_ && height == bannerUnits_ && bottom == bannerBottom_) return;
    DropBannerView();
    View& banner = adviews::BuildBanner(*layer, height, bottom);
    banner.SetAsFirstSibling();  // under a full-screen advert
    bannerView_ = banner.GetRef();
    bannerUnits_ = height;
    bannerBottom_ = bottom;
}

void ViewAdPresenter::DropBannerView() {
    if (View* banner = bannerView_.Get()) banner->Destroy();
    bannerView_.Reset();
}

// --- full-screen adverts ---

void ViewAdPresenter::Present(std::shared_ptr<AdOverlay> overlay) {
    if (!overlay) {
        Logger::LogError("ViewAdPresenter: asked to present an advert that is not there");
        return;
    }
    DropOverlay();  // the network shows one at a time; a new one replaces what is left
    overlay_ = std::move(overlay);
    // Taken before BuildOverlay, whose first update measures progress from it.
    presentedUs_ = Scheduler::Current().Now(TimeBase::Real);
    // The handler captures this, so the subscription must end before the presenter does;
    // DropOverlay and Detach both dispose of it.
    overlayChanged_ = overlay_->Changed().Subscribe([this](const bool&) { OnOverlayChanged(); });
    BuildOverlay();
}

bool ViewAdPresenter::Showing() const { return overlay_ && !overlay_->IsClosed(); }

bool ViewAdPresenter::CloseOnBack() {
    if (!Showing()) return false;
    overlay_->Close();
    return true;
}

bool ViewAdPresenter::CountingDown() const {
    return Showing() && overlay_->Kind() == AdOverlayKind::Rewarded && !overlay_->RewardGranted();
}

void ViewAdPresenter::BuildOverlay() {
    View* layer = layer_.Get();
    if (!layer || !Showing()) return;
    if (View* old = overlayViews_.root.Get()) old->Destroy();
    // The close button holds the advert weakly: a tap after the presenter let go of it finds null
    // instead of keeping it alive.
    std::weak_ptr<AdOverlay> weak = overlay_;
    overlayViews_ = adviews::BuildOverlay(*layer, overlay_->Kind(), [weak] {
        if (auto overlay = weak.lock()) overlay->Close();
    });
    kite_ = {};
    // A new kite has its own resting place, read again when it first plays.
    kiteHome_.reset();
    // No count of zero or more equals -1, so the first update writes the label.
    shownSeconds_ = -1;
    shownGranted_ = false;
    UpdateOverlay();
}

void ViewAdPresenter::DropOverlay() {
    // Unsubscribing comes first, so nothing below can lead back into OnOverlayChanged.
    overlayChanged_.Dispose();
    if (View* root = overlayViews_.root.Get()) root->Destroy();
    overlayViews_ = {};
    kite_ = {};
    overlay_.reset();  // safe from inside its own Changed: it keeps itself while publishing
}

void ViewAdPresenter::OnOverlayChanged() {
    if (!overlay_) return;
    if (overlay_->IsClosed())
        DropOverlay();
    else
        UpdateOverlay();
}

void ViewAdPresenter::UpdateOverlay() {
    if (!overlay_ || overlay_->Kind() != AdOverlayKind::Rewarded) return;
    const bool granted = overlay_->RewardGranted();
    const int seconds = overlay_->SecondsLeft();

    if (View* countdown = overlayViews_.countdown.Get();
        countdown && (seconds != shownSeconds_ || granted != shownGranted_)) {
        countdown->GetLabel()->SetText(adviews::CountdownText(seconds, granted));
        shownSeconds_ = seconds;
        shownGranted_ = granted;
    }

    if (View* fill = overlayViews_.progress.Get()) {
        const double elapsedUs = static_cast<double>(Scheduler::Current().Now(TimeBase::Real) - presentedUs_);
        // Microseconds over milliseconds times 1000: were the countdown 5000 ms, 2,500,000 elapsed
        // would give 0.5. A granted reward fills the bar whatever the clock says.
        const float done =
            granted ? 1.0f
                    : std::clamp(static_cast<float>(elapsedUs / (AdOverlay::RewardCountdownMs * 1000.0)), 0.0f, 1.0f);
        if (fill->AnchorMax().x != done) fill->SetAnchorMax({done, 1});
    }

    // The video plays until its reward; then it holds still and the frame loop may rest.
    View* kite = overlayViews_.kite.Get();
    if (kite && !granted && !kite_.IsPlaying() && kite->Tree()) {
        // Noted once per kite. Each sequence ends at home + (6, -18), so measuring again on replay
        // would make the kite drift by that much every cycle.
        if (!kiteHome_) kiteHome_ = kite->AnchoredPosition();
        const Vec2 home = *kiteHome_;
        kite_ = kite->Tree()->Tweens().Play(tween::Sequence(
            tween::Parallel(tween::Move(*kite, home + Vec2{-kKiteSway.x, kKiteSway.y}, kKiteSeconds, Ease::InOutCubic),
                            tween::Rotate(*kite, -kKiteDegrees, kKiteSeconds, Ease::InOutCubic)),
            tween::Parallel(tween::Move(*kite, home + Vec2{kKiteSway.x, -kKiteSway.y}, kKiteSeconds, Ease::InOutCubic),
                            tween::Rotate(*kite, kKiteDegrees, kKiteSeconds, Ease::InOutCubic))));
    }
}

}  // namespace larkspur
