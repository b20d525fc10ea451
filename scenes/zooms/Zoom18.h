#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Inteli, one of the four cats on the chairs. The cat speaks when tapped.
class Zoom18 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom18 = StateImage::Zoom18;
    };

    Zoom18();
    larkspur::State State() const override { return larkspur::State::Zoom18; }
    StateImage GetBaseImage() const override { return Images::Zoom18; }
    std::vector<StateImage> GetImages() override;
};

class Zoom18Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom18Async(DirectionalState direction, Zoom18& nextState) override;
};

}  // namespace larkspur
