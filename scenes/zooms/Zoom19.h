#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// Vanila, one of the four cats on the chairs. The cat speaks when tapped; above it, the way to
// Zoom15. The cat wins where the two areas overlap.
class Zoom19 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom19 = StateImage::Zoom19;
    };
    struct States {
        static constexpr larkspur::State Zoom19 = larkspur::State::Zoom19;
        static constexpr larkspur::State Zoom15 = larkspur::State::Zoom15;
    };

    Zoom19();
    larkspur::State State() const override { return States::Zoom19; }
    StateImage GetBaseImage() const override { return Images::Zoom19; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom19Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToZoom19Async(DirectionalState direction, Zoom19& nextState) override;
};

}  // namespace larkspur
