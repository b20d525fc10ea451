// Small tweens on views: scale, opacity, position and rotation with easing, run in sequence or in
// parallel. The tree drives them on unscaled real time, so a paused or slowed game clock does not
// stop a tap ring or a fade. A property tween takes its start value when it begins, and ends at
// once when its view is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "shell/view/Geometry.h"

namespace larkspur {

class View;

enum class Ease { Linear, InCubic, OutCubic, InOutCubic, OutQuad };
float Evaluate(Ease ease, float t);  // t in 0..1

class Tween {
public:
    virtual ~Tween() = default;
    // Moves the tween on by `seconds`; returns the part of it left over after the tween finished.
    virtual float Advance(float seconds) = 0;
    virtual bool IsDone() const = 0;
};
using TweenPtr = std::unique_ptr<Tween>;

namespace tween {

TweenPtr Scale(View& view, Vec2 to, float seconds, Ease ease = Ease::Linear);
inline TweenPtr Scale(View& view, float to, float seconds, Ease ease = Ease::Linear) {
    return Scale(view, Vec2{to, to}, seconds, ease);
}
// The view's opacity group alpha; without a group, its image's alpha, else its label's.
TweenPtr Fade(View& view, float to, float seconds, Ease ease = Ease::Linear);
// The anchored position.
TweenPtr Move(View& view, Vec2 to, float seconds, Ease ease = Ease::Linear);
TweenPtr Rotate(View& view, float degreesClockwise, float seconds, Ease ease = Ease::Linear);
TweenPtr Wait(float seconds);
// A step that calls `action` once, taking no time.
TweenPtr Call(std::function<void()> action);

TweenPtr SequenceOf(std::vector<TweenPtr> steps);
TweenPtr ParallelOf(std::vector<TweenPtr> steps);
template <typename... Steps>
TweenPtr Sequence(Steps... steps) {
    std::vector<TweenPtr> v;
    (v.push_back(std::move(steps)), ...);
    return SequenceOf(std::move(v));
}
template <typename... Steps>
TweenPtr Parallel(Steps... steps) {
    std::vector<TweenPtr> v;
    (v.push_back(std::move(steps)), ...);
    return ParallelOf(std::move(v));
}

}  // namespace tween
}  // namespace larkspur
