#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The close-up that holds the board of the last puzzle, reached from Spot02 and from the chairs.
class Zoom14 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom14A = StateImage::Zoom14A;
    };

    Zoom14();
    larkspur::State State() const override { return larkspur::State::Zoom14; }
    StateImage GetBaseImage() const override { return StateImage::Zoom14; }
    std::vector<StateImage> GetImages() override;
};

class Zoom14Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
