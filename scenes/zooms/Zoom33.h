#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The rabbit seen from Spot02. It wants the trump card; once it has it, the way on to Spot03
// opens inside the rabbit's rectangle.
class Zoom33 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom33A = StateImage::Zoom33A;
        static constexpr StateImage Zoom33B = StateImage::Zoom33B;
    };

    Zoom33();
    larkspur::State State() const override { return larkspur::State::Zoom33; }
    StateImage GetBaseImage() const override { return StateImage::Zoom33; }
    std::vector<StateImage> GetImages() override;
};

class Zoom33Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToSpot03Async(DirectionalState direction, Spot03& nextState) override;
    Task<void> ToZoom33Async(DirectionalState direction, Zoom33& nextState) override;
};

}  // namespace larkspur
