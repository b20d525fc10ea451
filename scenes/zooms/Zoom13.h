#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// A closer look from Zoom12, where the trump is seen; only to look at.
class Zoom13 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom13 = StateImage::Zoom13;
    };

    Zoom13();
    larkspur::State State() const override { return larkspur::State::Zoom13; }
    StateImage GetBaseImage() const override { return Images::Zoom13; }
    // Notes that the player has seen the trump.
    std::vector<StateImage> GetImages() override;
};

class Zoom13Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
