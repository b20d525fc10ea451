/*
 * Picks its images from the facing and one puzzle flag, and overrides a single transition to
 * control how Spot02 is entered.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The third viewpoint, reached only from the middle one.
class Spot03 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Spot03_2A = StateImage::Spot03_2A;
        static constexpr StateImage Spot03_4A = StateImage::Spot03_4A;
    };

    Spot03();
    larkspur::State State() const override { return larkspur::State::Spot03; }
    StateImage GetBaseImage() const override;
    std::vector<StateImage> GetImages() override;
};

class Spot03Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    // Changes the next state's facing before moving there, so that state must stay alive until the
    // task ends.
    Task<void> ToSpot02Async(DirectionalState direction, Spot02& nextState) override;
};

}  // namespace larkspur
