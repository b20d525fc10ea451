#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The wind-up mouse. The screw goes in here, and the next tap sets it running.
class Zoom23 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom23A = StateImage::Zoom23A;
    };

    Zoom23();
    larkspur::State State() const override { return larkspur::State::Zoom23; }
    StateImage GetBaseImage() const override { return StateImage::Zoom23; }
    std::vector<StateImage> GetImages() override;
};

class Zoom23Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom23Async(DirectionalState direction, Zoom23& nextState) override;

private:
    Task<void> RunMouseAsync(DirectionalState direction, Zoom23& nextState);
};

}  // namespace larkspur
