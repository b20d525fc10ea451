#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The right part of Zoom29, holding puzzle 7.
class Zoom32 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom32A = StateImage::Zoom32A;
    };
    struct States {
        static constexpr larkspur::State Zoom32 = larkspur::State::Zoom32;
        static constexpr larkspur::State Puzzle07 = larkspur::State::Puzzle07;
    };

    Zoom32();
    larkspur::State State() const override { return States::Zoom32; }
    StateImage GetBaseImage() const override { return StateImage::Zoom32; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom32Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
