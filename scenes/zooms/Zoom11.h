#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The close-up from Spot02 with the four cats (Zoom18 to Zoom21). Once the mouse has run, Zoom16
// is closed off and the way to Zoom12 opens.
class Zoom11 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom11A = StateImage::Zoom11A;
        static constexpr StateImage Zoom11B = StateImage::Zoom11B;
    };
    struct States {
        static constexpr larkspur::State Zoom11 = larkspur::State::Zoom11;
        static constexpr larkspur::State Zoom12 = larkspur::State::Zoom12;
        static constexpr larkspur::State Zoom14 = larkspur::State::Zoom14;
        static constexpr larkspur::State Zoom15 = larkspur::State::Zoom15;
        static constexpr larkspur::State Zoom16 = larkspur::State::Zoom16;
        static constexpr larkspur::State Zoom17 = larkspur::State::Zoom17;
        static constexpr larkspur::State Zoom18 = larkspur::State::Zoom18;
        static constexpr larkspur::State Zoom19 = larkspur::State::Zoom19;
        static constexpr larkspur::State Zoom20 = larkspur::State::Zoom20;
        static constexpr larkspur::State Zoom21 = larkspur::State::Zoom21;
    };

    Zoom11();
    larkspur::State State() const override { return States::Zoom11; }
    StateImage GetBaseImage() const override { return StateImage::Zoom11; }
    // Notes that the player has seen the clover.
    std::vector<StateImage> GetImages() override;
    // Notes, on the first tap here, that the player has looked at the chairs.
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom11Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
