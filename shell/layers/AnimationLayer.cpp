/*
 * Keeps at most one ClipPlayer, replaced when the model's current animation changes. Awake blanks
 * the image, Start applies the animation already current and subscribes to later ones, and both
 * routes pass through ChangeAnimation, which looks the clip up in the resource provider's table.
 * OnDestroy drops the player.
 */
#include "shell/layers/AnimationLayer.h"

#include <stdexcept>

#include "assets/ResourceProvider.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "assets/AnimationClip.h"
#include "shell/view/View.h"

namespace larkspur {

void AnimationLayer::Describe(ClassBuilder<AnimationLayer>& c) {
    c.Field("image", &AnimationLayer::image).Field("empty", &AnimationLayer::empty);
}

void AnimationLayer::Awake() {
    if (!image) throw std::logic_error("AnimationLayer needs its 'image'");
    image->SetTexturePath(empty);
}

void AnimationLayer::Start() {
    ChangeAnimation(Model().CurrentAnimation());
    Subscriptions() += Model().AnimationChanged().Subscribe([this](const AnimationType& a) { ChangeAnimation(a); });
}

void AnimationLayer::OnDestroy() { player_.reset(); }

void AnimationLayer::ChangeAnimation(AnimationType animation) {
    // Recorded before the lookup, so CurrentAnimationType reports the requested animation even
    // when its clip is missing and Player is null.
    animationType_ = animation;
    // The old player goes first and the image is blanked after it, so a None or failed request
    // leaves no picture of the old clip.
    if (player_) {
        player_.reset();
        image->SetTexturePath(empty);
    }
    if (animation == AnimationType::None) return;

    // A clip that is missing must not break the redraw that asked for it: say so and show nothing.
    auto* provider = CachedService<ResourceProvider>();
    if (!provider) {
        Logger::LogErrorFormat("AnimationLayer: no resource provider to play '{0}'", EnumName(animation));
        return;
    }
    const auto& clips = provider->Animations();
    auto it = clips.find(animation);
    if (it == clips.end() || !it->second) {
        Logger::LogErrorFormat("AnimationLayer: the clip of '{0}' is {1}", EnumName(animation),
                               it == clips.end() ? "not loaded" : "empty (it failed to load)");
        return;
    }
    player_ = std::make_unique<ClipPlayer>(it->second, image->Owner());
}

}  // namespace larkspur
