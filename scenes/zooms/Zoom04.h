#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The rabbit's pocket watch: the hour hand goes on here, and then it is puzzle 4.
class Zoom04 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom04A = StateImage::Zoom04A;
        static constexpr StateImage Zoom04B = StateImage::Zoom04B;
    };
    struct States {
        static constexpr larkspur::State Zoom04 = larkspur::State::Zoom04;
        static constexpr larkspur::State Puzzle04 = larkspur::State::Puzzle04;
    };

    Zoom04();
    larkspur::State State() const override { return States::Zoom04; }
    StateImage GetBaseImage() const override { return StateImage::Zoom04; }
    // Notes that the player has seen the watch.
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom04Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToZoom04Async(DirectionalState direction, Zoom04& nextState) override;
};

}  // namespace larkspur
