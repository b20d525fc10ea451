#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The lower right of the pictures (Zoom41).
// Puzzle 12 guards the Grail: once solved, a tap on it takes it.
class Zoom46 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom46A = StateImage::Zoom46A;
        static constexpr StateImage Zoom46B = StateImage::Zoom46B;
    };

    Zoom46();
    larkspur::State State() const override { return larkspur::State::Zoom46; }
    StateImage GetBaseImage() const override { return StateImage::Zoom46; }
    std::vector<StateImage> GetImages() override;
};

class Zoom46Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom46Async(DirectionalState direction, Zoom46& nextState) override;
};

}  // namespace larkspur
