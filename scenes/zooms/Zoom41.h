#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The pictures seen from Spot03, with five parts: Zoom42 to Zoom44 above, Zoom45 and Zoom46
// below. Looking at them is noted for the hints.
class Zoom41 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom41A = StateImage::Zoom41A;
        static constexpr StateImage Zoom41B = StateImage::Zoom41B;
    };
    struct States {
        static constexpr larkspur::State Zoom41 = larkspur::State::Zoom41;
        static constexpr larkspur::State Zoom45 = larkspur::State::Zoom45;
        static constexpr larkspur::State Zoom46 = larkspur::State::Zoom46;
        static constexpr larkspur::State Zoom42 = larkspur::State::Zoom42;
        static constexpr larkspur::State Zoom43 = larkspur::State::Zoom43;
        static constexpr larkspur::State Zoom44 = larkspur::State::Zoom44;
    };

    Zoom41();
    larkspur::State State() const override { return States::Zoom41; }
    StateImage GetBaseImage() const override { return StateImage::Zoom41; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom41Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
