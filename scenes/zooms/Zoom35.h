#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The lower part of Zoom34: the way to the weights (Zoom36) until puzzle 13 is solved, and the
// screw.
class Zoom35 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom35A = StateImage::Zoom35A;
        static constexpr StateImage Zoom35B = StateImage::Zoom35B;
    };

    Zoom35();
    larkspur::State State() const override { return larkspur::State::Zoom35; }
    StateImage GetBaseImage() const override { return StateImage::Zoom35; }
    std::vector<StateImage> GetImages() override;
};

class Zoom35Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom35Async(DirectionalState direction, Zoom35& nextState) override;
    Task<void> ToZoom36Async(DirectionalState direction, Zoom36& nextState) override;
};

}  // namespace larkspur
