#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Vanila, one of the four cats on the chairs. The cat speaks when tapped; above it, the way to
// Zoom15. The cat wins where the two areas overlap.
class Zoom19 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom19 = StateImage::Zoom19;
    };

    Zoom19();
    larkspur::State State() const override { return larkspur::State::Zoom19; }
    StateImage GetBaseImage() const override { return Images::Zoom19; }
    std::vector<StateImage> GetImages() override;
};

class Zoom19Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom19Async(DirectionalState direction, Zoom19& nextState) override;
};

}  // namespace larkspur
