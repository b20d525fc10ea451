#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The lower left of Zoom37.
// Puzzle 09 guards the Coin: once solved, a tap on it takes it.
class Zoom39 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom39A = StateImage::Zoom39A;
        static constexpr StateImage Zoom39B = StateImage::Zoom39B;
    };

    Zoom39();
    larkspur::State State() const override { return larkspur::State::Zoom39; }
    StateImage GetBaseImage() const override { return StateImage::Zoom39; }
    std::vector<StateImage> GetImages() override;
};

class Zoom39Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom39Async(DirectionalState direction, Zoom39& nextState) override;
};

}  // namespace larkspur
