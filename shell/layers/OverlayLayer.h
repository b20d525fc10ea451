// The layer over everything that answers each touch with a short ring where it landed. Rings
// do not take touches, so they never stand in the way of what lies below.
#pragma once

#include <string>

#include "core/Color.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/Geometry.h"
#include "shell/view/Image.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

// One ring: grows from 1 % to full size in 0.1 s while it fades in, then fades out in 0.1 s, on
// real time (a paused game clock does not hold it).
class TapEffect final : public ViewBase {
public:
    static constexpr Vec2 InitialSize{0.01f, 0.01f};
    static constexpr Vec2 EndSize{1, 1};
    static constexpr float GrowSeconds = 0.1f;
    static constexpr float FadeSeconds = 0.1f;

    Image* image = nullptr;

    static void Describe(ClassBuilder<TapEffect>& c);

protected:
    void Start() override;
};

class OverlayLayer final : public ViewBase {
public:
    static constexpr int64_t LifetimeMs = 1000;

    // What a ring is made of (the tap-effect template of the layer).
    std::string tapEffectTexture = "Textures/UI/TapEffect";
    Vec2 tapEffectSize{128, 128};
    Color tapEffectColor{1, 1, 1, 1};

    static void Describe(ClassBuilder<OverlayLayer>& c);

    // Makes a ring at `pixel` (window pixels); it is removed a second later.
    View& ShowTapEffect(PixelPoint pixel);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPressed(const PointerEventData& press);
    static Task<void> RemoveLaterAsync(Ref<View> effect);

    Subscription pressed_;
};

}  // namespace larkspur
