/*
 * Turns each pointer press into a short-lived child view. OnPressed has ShowTapEffect build the
 * ring with its image and TapEffect, whose Start plays the animation on the tree's tweens. A
 * separate task removes the view after LifetimeMs, well past the 0.2 s the animation takes, so
 * neither has to signal the other.
 */
#include "shell/layers/OverlayLayer.h"

#include <stdexcept>

#include "core/async/Scheduler.h"
#include "shell/view/Tween.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

// 0 .. 1 through 8 bits, truncated, as the ring's colour is stored.
float To8Bit(float component) { return static_cast<float>(static_cast<int>(component * 255.0f)) / 255.0f; }

}  // namespace

void TapEffect::Describe(ClassBuilder<TapEffect>& c) { c.Field("image", &TapEffect::image); }

// ShowTapEffect assigns the image only after AddBehaviour returns, so Start has to run later than
// that.
void TapEffect::Start() {
    if (!image) throw std::logic_error("TapEffect needs its 'image'");
    const Color c = image->GetColor();
    // Cuts to whole 255ths: 0.5 becomes 127 / 255, about 0.498. The configured alpha is replaced
    // by 1.
    image->SetColor({To8Bit(c.r), To8Bit(c.g), To8Bit(c.b), 1});
    View& view = GetView();
    view.SetScale(InitialSize);
    Tree()->Tweens().Play(tween::Sequence(tween::Parallel(tween::Scale(view, EndSize, GrowSeconds, Ease::OutCubic),
                                                          tween::Fade(view, 1, GrowSeconds, Ease::OutCubic)),
                                          tween::Fade(view, 0, FadeSeconds, Ease::Linear)));
}

void OverlayLayer::Describe(ClassBuilder<OverlayLayer>& c) {
    c.Field("tapEffectTexture", &OverlayLayer::tapEffectTexture)
        .Field("tapEffectSize", &OverlayLayer::tapEffectSize)
        .Field("tapEffectColor", &OverlayLayer::tapEffectColor);
}

void OverlayLayer::OnEnable() {
    if (ViewTree* tree = Tree())
        pressed_ = tree->Input().Pressed().Subscribe([this](const PointerEventData& e) { OnPressed(e); });
}

// The handler captures this, so the subscription must not outlast the enabled layer.
void OverlayLayer::OnDisable() { pressed_.Dispose(); }

void OverlayLayer::OnPressed(const PointerEventData& press) {
    View& effect = ShowTapEffect(press.position);
    Spawn(RemoveLaterAsync(effect.GetRef()), "tap effect");
}

View& OverlayLayer::ShowTapEffect(PixelPoint pixel) {
    View& layer = GetView();
    const Vec2 world = Tree()->PixelToWorld(pixel);
    // With a layer rectangle starting at (-360, -640), local (0, 0) becomes (360, 640) below; a
    // point that cannot be converted puts the ring at the corner.
    const auto local = layer.WorldToLocal(world);
    const Rect area = layer.LocalRect();
    // From the layer's bottom-left corner, where the ring is anchored.
    const Vec2 at = local ? *local - area.min : Vec2{};

    View& effect = layer.CreateChild("TapEffect");
    effect.SetAnchors({0, 0}, {0, 0});
    effect.SetSizeDelta(tapEffectSize);
    effect.SetAnchoredPosition(at);
    Image& ring = effect.AddImage();
    ring.SetTexturePath(tapEffectTexture);
    ring.SetColor(tapEffectColor);
    ring.SetCatchesTouches(false);
    auto& behaviour = effect.AddBehaviour<TapEffect>();
    behaviour.image = &ring;
    return effect;
}

// Static and given a Ref: the layer or the ring may be gone before the delay ends, and then
// nothing is destroyed.
Task<void> OverlayLayer::RemoveLaterAsync(Ref<View> effect) {
    // Nobody waits on a ring going: the frame loop may sleep meanwhile.
    co_await DelayRealtime(LifetimeMs, WaitKind::Background);
    if (View* v = effect.Get()) v->Destroy();
}

}  // namespace larkspur
