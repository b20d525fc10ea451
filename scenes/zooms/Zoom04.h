#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The rabbit's pocket watch: the hour hand goes on here, and then it is puzzle 4.
class Zoom04 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom04A = StateImage::Zoom04A;
        static constexpr StateImage Zoom04B = StateImage::Zoom04B;
    };

    Zoom04();
    larkspur::State State() const override { return larkspur::State::Zoom04; }
    StateImage GetBaseImage() const override { return StateImage::Zoom04; }
    // Notes that the player has seen the watch.
    std::vector<StateImage> GetImages() override;
};

class Zoom04Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom04Async(DirectionalState direction, Zoom04& nextState) override;
};

}  // namespace larkspur
