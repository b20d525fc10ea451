// A volume slider: a track the player taps or drags along, a filled part up to the value and a
// knob on it. Values run 0 .. 100 in steps of Step, so a drag writes the saved game a handful of
// times, not once a pixel. The owner sets the value and hears each change the player makes.
#pragma once

#include <cstdint>
#include <functional>

#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

class View;

class VolumeSlider final : public ViewBase, public IPointerHandler, public IDragHandler {
public:
    static constexpr int32_t Max = 100;
    static constexpr int32_t Step = 5;

    View* fill = nullptr;  // stretched from the track's left end to the value
    View* knob = nullptr;  // centred on the value

    static void Describe(ClassBuilder<VolumeSlider>& c) {
        c.Field("fill", &VolumeSlider::fill);
        c.Field("knob", &VolumeSlider::knob);
    }

    int32_t Value() const { return value_; }
    // Moves the slider without telling the owner.
    void SetValue(int32_t value);
    // Called with the new value whenever the player moves the slider to another step.
    void SetChanged(std::function<void(int32_t)> changed) { changed_ = std::move(changed); }

    // The step nearest to `fraction` of the track (clamped to the track).
    static int32_t ValueAt(float fraction);

    void OnPointerDown(const PointerEventData& data) override { MoveTo(data.worldPosition); }
    void OnDrag(const PointerEventData& data) override { MoveTo(data.worldPosition); }

protected:
    void Awake() override;

private:
    void MoveTo(Vec2 world);
    void Show();

    int32_t value_ = Max;
    std::function<void(int32_t)> changed_;
};

}  // namespace larkspur
