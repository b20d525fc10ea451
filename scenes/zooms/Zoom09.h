#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// Puzzle 1.
class Zoom09 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom09A = StateImage::Zoom09A;
    };
    struct States {
        static constexpr larkspur::State Zoom09 = larkspur::State::Zoom09;
        static constexpr larkspur::State Puzzle01 = larkspur::State::Puzzle01;
    };

    Zoom09();
    larkspur::State State() const override { return States::Zoom09; }
    StateImage GetBaseImage() const override { return StateImage::Zoom09; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom09Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
