#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The lower right of the pictures (Zoom41).
// Puzzle 12 guards the Grail: once solved, a tap on it takes it.
class Zoom46 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom46A = StateImage::Zoom46A;
        static constexpr StateImage Zoom46B = StateImage::Zoom46B;
    };
    struct States {
        static constexpr larkspur::State Zoom46 = larkspur::State::Zoom46;
        static constexpr larkspur::State Puzzle12 = larkspur::State::Puzzle12;
    };

    Zoom46();
    larkspur::State State() const override { return States::Zoom46; }
    StateImage GetBaseImage() const override { return StateImage::Zoom46; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom46Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToZoom46Async(DirectionalState direction, Zoom46& nextState) override;
};

}  // namespace larkspur
