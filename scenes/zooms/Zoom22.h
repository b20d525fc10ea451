#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// Alice, who speaks when tapped, and the way to the mouse (Zoom23). Looking at her is noted for
// the hints; once the screw is in the mouse, this view shows it too.
class Zoom22 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom22A = StateImage::Zoom22A;
    };
    struct States {
        static constexpr larkspur::State Zoom22 = larkspur::State::Zoom22;
        static constexpr larkspur::State Zoom23 = larkspur::State::Zoom23;
    };

    Zoom22();
    larkspur::State State() const override { return States::Zoom22; }
    StateImage GetBaseImage() const override { return StateImage::Zoom22; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom22Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToZoom22Async(DirectionalState direction, Zoom22& nextState) override;
};

}  // namespace larkspur
