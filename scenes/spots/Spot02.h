#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// The middle viewpoint, between the desk side and the far corner; the mouse's run and the
// handed-over card change what it shows and where it leads.
class Spot02 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Spot02_1A = StateImage::Spot02_1A;
        static constexpr StateImage Spot02_1B = StateImage::Spot02_1B;
        static constexpr StateImage Spot02_1C = StateImage::Spot02_1C;
        static constexpr StateImage Spot02_1D = StateImage::Spot02_1D;
        static constexpr StateImage Spot02_1E = StateImage::Spot02_1E;
        static constexpr StateImage Spot02_2A = StateImage::Spot02_2A;
        static constexpr StateImage Spot02_2B = StateImage::Spot02_2B;
        static constexpr StateImage Spot02_4A = StateImage::Spot02_4A;
        static constexpr StateImage Spot02_4B = StateImage::Spot02_4B;
        static constexpr StateImage Spot02_4C = StateImage::Spot02_4C;
        static constexpr StateImage Spot02_4D = StateImage::Spot02_4D;
        static constexpr StateImage Spot02_4E = StateImage::Spot02_4E;
        static constexpr StateImage Spot02_4F = StateImage::Spot02_4F;
    };
    struct States {
        static constexpr larkspur::State Spot02 = larkspur::State::Spot02;
        static constexpr larkspur::State Spot01 = larkspur::State::Spot01;
        static constexpr larkspur::State Zoom10 = larkspur::State::Zoom10;
        static constexpr larkspur::State Zoom11 = larkspur::State::Zoom11;
        static constexpr larkspur::State Zoom12 = larkspur::State::Zoom12;
        static constexpr larkspur::State Zoom14 = larkspur::State::Zoom14;
        static constexpr larkspur::State Zoom22 = larkspur::State::Zoom22;
        static constexpr larkspur::State Zoom24 = larkspur::State::Zoom24;
        static constexpr larkspur::State Zoom26 = larkspur::State::Zoom26;
        static constexpr larkspur::State Zoom29 = larkspur::State::Zoom29;
        static constexpr larkspur::State Zoom33 = larkspur::State::Zoom33;
    };

    Spot02();
    larkspur::State State() const override { return States::Spot02; }
    StateImage GetBaseImage() const override;
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Spot02Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToSpot01Async(DirectionalState direction, Spot01& nextState) override;
};

}  // namespace larkspur
