#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The first viewpoint: the desk side of the room, where a new game starts.
class Spot01 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Spot01_1A = StateImage::Spot01_1A;
        static constexpr StateImage Spot01_2A = StateImage::Spot01_2A;
        static constexpr StateImage Spot01_2B = StateImage::Spot01_2B;
        static constexpr StateImage Spot01_4A = StateImage::Spot01_4A;
        static constexpr StateImage Spot01_4B = StateImage::Spot01_4B;
    };
    struct States {
        static constexpr larkspur::State Spot01 = larkspur::State::Spot01;
        static constexpr larkspur::State Zoom01 = larkspur::State::Zoom01;
        static constexpr larkspur::State Zoom05 = larkspur::State::Zoom05;
        static constexpr larkspur::State Zoom08 = larkspur::State::Zoom08;
    };

    Spot01();
    larkspur::State State() const override { return States::Spot01; }
    StateImage GetBaseImage() const override;
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Spot01Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
