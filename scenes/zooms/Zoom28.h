#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// A close-up reached from Zoom26.
// Puzzle 08 guards the Trump: once solved, a tap on it takes it.
class Zoom28 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom28A = StateImage::Zoom28A;
        static constexpr StateImage Zoom28B = StateImage::Zoom28B;
    };

    Zoom28();
    larkspur::State State() const override { return larkspur::State::Zoom28; }
    StateImage GetBaseImage() const override { return StateImage::Zoom28; }
    std::vector<StateImage> GetImages() override;
};

class Zoom28Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom28Async(DirectionalState direction, Zoom28& nextState) override;
};

}  // namespace larkspur
