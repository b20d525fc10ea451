#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// A close-up from Spot02 with three parts: the upper one (Zoom30), the left (Zoom31) and the
// right (Zoom32). Its overlays follow the puzzles solved in them.
class Zoom29 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom29A = StateImage::Zoom29A;
        static constexpr StateImage Zoom29B = StateImage::Zoom29B;
        static constexpr StateImage Zoom29C = StateImage::Zoom29C;
        static constexpr StateImage Zoom29D = StateImage::Zoom29D;
    };

    Zoom29();
    larkspur::State State() const override { return larkspur::State::Zoom29; }
    StateImage GetBaseImage() const override { return StateImage::Zoom29; }
    std::vector<StateImage> GetImages() override;
};

class Zoom29Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom31Async(DirectionalState direction, Zoom31& nextState) override;
};

}  // namespace larkspur
