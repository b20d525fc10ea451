/*
 * Turns a touch position into a stepped volume and lays out the fill and knob by anchors. Player
 * moves go through MoveTo, which reports changes; SetValue alone stays silent.
 */
#include "shell/widgets/VolumeSlider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shell/view/View.h"

namespace larkspur {

void VolumeSlider::Awake() {
    if (!fill || !knob)
        throw std::invalid_argument("VolumeSlider on '" + GetView().Path() + "': 'fill' and 'knob' must be set");
    Show();
}

int32_t VolumeSlider::ValueAt(float fraction) {
    const float clamped = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);
    // For 0.33 this rounds 6.6 to 7 steps, giving 35; a fraction that is not finite counts as 0.
    return static_cast<int32_t>(std::lround(clamped * Max / Step)) * Step;
}

void VolumeSlider::SetValue(int32_t value) {
    value_ = std::clamp(value, int32_t{0}, Max);
    // A value set before the parts are bound is only stored; Awake shows it later.
    if (fill && knob) Show();
}

void VolumeSlider::MoveTo(Vec2 world) {
    const auto local = GetView().WorldToLocal(world);
    if (!local) return;
    const Rect track = GetView().LocalRect();
    if (track.size.x <= 0) return;
    const int32_t value = ValueAt((local->x - track.min.x) / track.size.x);
    if (value == value_) return;
    SetValue(value);
    if (changed_) changed_(value_);
}

void VolumeSlider::Show() {
    const float at = static_cast<float>(value_) / Max;
    fill->SetAnchorMax({at, fill->AnchorMax().y});
    knob->SetAnchors({at, knob->AnchorMin().y}, {at, knob->AnchorMax().y});
}

}  // namespace larkspur
