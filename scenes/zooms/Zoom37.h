#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The upper part of Zoom34, with three parts of its own: Zoom38 above, Zoom39 and Zoom40 below.
class Zoom37 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom37A = StateImage::Zoom37A;
        static constexpr StateImage Zoom37B = StateImage::Zoom37B;
    };

    Zoom37();
    larkspur::State State() const override { return larkspur::State::Zoom37; }
    StateImage GetBaseImage() const override { return StateImage::Zoom37; }
    std::vector<StateImage> GetImages() override;
};

class Zoom37Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom38Async(DirectionalState direction, Zoom38& nextState) override;
};

}  // namespace larkspur
