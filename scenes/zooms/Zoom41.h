#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The pictures seen from Spot03, with five parts: Zoom42 to Zoom44 above, Zoom45 and Zoom46
// below. Looking at them is noted for the hints.
class Zoom41 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom41A = StateImage::Zoom41A;
        static constexpr StateImage Zoom41B = StateImage::Zoom41B;
    };

    Zoom41();
    larkspur::State State() const override { return larkspur::State::Zoom41; }
    StateImage GetBaseImage() const override { return StateImage::Zoom41; }
    std::vector<StateImage> GetImages() override;
};

class Zoom41Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
