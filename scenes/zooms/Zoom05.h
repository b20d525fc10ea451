#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The close-up from Spot01 with puzzle 2, which opens onto the carrot (Zoom06), and Zoom07.
class Zoom05 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom05A = StateImage::Zoom05A;
        static constexpr StateImage Zoom05B = StateImage::Zoom05B;
    };
    struct States {
        static constexpr larkspur::State Zoom05 = larkspur::State::Zoom05;
        static constexpr larkspur::State Zoom06 = larkspur::State::Zoom06;
        static constexpr larkspur::State Zoom07 = larkspur::State::Zoom07;
        static constexpr larkspur::State Puzzle02 = larkspur::State::Puzzle02;
    };

    Zoom05();
    larkspur::State State() const override { return States::Zoom05; }
    StateImage GetBaseImage() const override { return StateImage::Zoom05; }
    // Notes that the player has seen the heart.
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom05Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
