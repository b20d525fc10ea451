#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The lower part of Zoom34: the way to the weights (Zoom36) until puzzle 13 is solved, and the
// screw.
class Zoom35 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom35A = StateImage::Zoom35A;
        static constexpr StateImage Zoom35B = StateImage::Zoom35B;
    };
    struct States {
        static constexpr larkspur::State Zoom35 = larkspur::State::Zoom35;
        static constexpr larkspur::State Zoom36 = larkspur::State::Zoom36;
    };

    Zoom35();
    larkspur::State State() const override { return States::Zoom35; }
    StateImage GetBaseImage() const override { return StateImage::Zoom35; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom35Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToZoom35Async(DirectionalState direction, Zoom35& nextState) override;
    Task<void> ToZoom36Async(DirectionalState direction, Zoom36& nextState) override;
};

}  // namespace larkspur
