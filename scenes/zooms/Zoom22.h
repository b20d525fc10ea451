#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Alice, who speaks when tapped, and the way to the mouse (Zoom23). Looking at her is noted for
// the hints; once the screw is in the mouse, this view shows it too.
class Zoom22 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom22A = StateImage::Zoom22A;
    };

    Zoom22();
    larkspur::State State() const override { return larkspur::State::Zoom22; }
    StateImage GetBaseImage() const override { return StateImage::Zoom22; }
    std::vector<StateImage> GetImages() override;
};

class Zoom22Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom22Async(DirectionalState direction, Zoom22& nextState) override;
};

}  // namespace larkspur
