#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The close-up that holds the board of the last puzzle, reached from Spot02 and from the chairs.
class Zoom14 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom14A = StateImage::Zoom14A;
    };
    struct States {
        static constexpr larkspur::State Zoom14 = larkspur::State::Zoom14;
        static constexpr larkspur::State Puzzle15 = larkspur::State::Puzzle15;
    };

    Zoom14();
    larkspur::State State() const override { return States::Zoom14; }
    StateImage GetBaseImage() const override { return StateImage::Zoom14; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom14Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
