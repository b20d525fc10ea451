#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Kotetsu, one of the four cats on the chairs. The cat speaks when tapped; above it, the way to
// Zoom15.
class Zoom20 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom20 = StateImage::Zoom20;
    };

    Zoom20();
    larkspur::State State() const override { return larkspur::State::Zoom20; }
    StateImage GetBaseImage() const override { return Images::Zoom20; }
    std::vector<StateImage> GetImages() override;
};

class Zoom20Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom20Async(DirectionalState direction, Zoom20& nextState) override;
};

}  // namespace larkspur
