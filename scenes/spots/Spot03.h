#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The third viewpoint, reached only from the middle one.
class Spot03 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Spot03_2A = StateImage::Spot03_2A;
        static constexpr StateImage Spot03_4A = StateImage::Spot03_4A;
    };
    struct States {
        static constexpr larkspur::State Spot03 = larkspur::State::Spot03;
        static constexpr larkspur::State Spot02 = larkspur::State::Spot02;
        static constexpr larkspur::State Zoom34 = larkspur::State::Zoom34;
        static constexpr larkspur::State Zoom35 = larkspur::State::Zoom35;
        static constexpr larkspur::State Zoom41 = larkspur::State::Zoom41;
        static constexpr larkspur::State Zoom47 = larkspur::State::Zoom47;
    };

    Spot03();
    larkspur::State State() const override { return States::Spot03; }
    StateImage GetBaseImage() const override;
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Spot03Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToSpot02Async(DirectionalState direction, Spot02& nextState) override;
};

}  // namespace larkspur
