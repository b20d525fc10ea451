#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The lower right of Zoom37.
// Puzzle 10 guards the Sword: once solved, a tap on it takes it.
class Zoom40 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom40A = StateImage::Zoom40A;
        static constexpr StateImage Zoom40B = StateImage::Zoom40B;
    };

    Zoom40();
    larkspur::State State() const override { return larkspur::State::Zoom40; }
    StateImage GetBaseImage() const override { return StateImage::Zoom40; }
    std::vector<StateImage> GetImages() override;
};

class Zoom40Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom40Async(DirectionalState direction, Zoom40& nextState) override;
};

}  // namespace larkspur
