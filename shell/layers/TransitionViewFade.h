// The screen transition: a full-screen cover faded in and out frame by frame when the navigator
// swaps pages. While the cover is up it takes every touch.
#pragma once

#include <string_view>

#include "core/Color.h"
#include "core/services/TransitionViewBase.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/Image.h"
#include "shell/view/OpacityGroup.h"

namespace larkspur {

class TransitionViewFade final : public ViewBase, public TransitionViewBase {
public:
    static constexpr float DefaultDuration = 0.4f;
    static constexpr std::string_view DefaultColor = "#101010FF";

    Image* fade = nullptr;
    OpacityGroup* group = nullptr;
    float Duration = DefaultDuration;

    static void Describe(ClassBuilder<TransitionViewFade>& c);

    Color FadeColor() const;
    void SetFadeColor(const Color& color);

    void SetColor(const Color& color) override { SetFadeColor(color); }
    void SetDuration(float seconds) override { Duration = seconds; }
    void HideImmediately() override;
    // Uncovers at once (the navigator's way out when a page cannot be made).
    void ShowImmediately();
    Task<void> HideAsync() override;
    Task<void> ShowAsync() override;

    // The cover is up or on its way (its group is active).
    bool IsCovering() const;
    float Opacity() const;

protected:
    void Awake() override;
};

// What the game's sequences call on whatever transition the navigator has.
struct TransitionExtensions {
    // An HTML colour ("#RRGGBB" or "#RRGGBBAA"); another text leaves the colour as it is (logged).
    static void SetColor(TransitionViewBase& transition, std::string_view htmlColorString);
    static void SetDuration(TransitionViewBase& transition, float duration);
};

}  // namespace larkspur
