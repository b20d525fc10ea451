#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The close-up from Spot02 with the four cats (Zoom18 to Zoom21). Once the mouse has run, Zoom16
// is closed off and the way to Zoom12 opens.
class Zoom11 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom11A = StateImage::Zoom11A;
        static constexpr StateImage Zoom11B = StateImage::Zoom11B;
    };

    Zoom11();
    larkspur::State State() const override { return larkspur::State::Zoom11; }
    StateImage GetBaseImage() const override { return StateImage::Zoom11; }
    // Notes that the player has seen the clover.
    std::vector<StateImage> GetImages() override;
    // Notes, on the first tap here, that the player has looked at the chairs.
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom11Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
