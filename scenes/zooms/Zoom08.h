#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The close-up from Spot01 that leads on to puzzle 1 (Zoom09).
class Zoom08 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom08A = StateImage::Zoom08A;
    };

    Zoom08();
    larkspur::State State() const override { return larkspur::State::Zoom08; }
    StateImage GetBaseImage() const override { return StateImage::Zoom08; }
    std::vector<StateImage> GetImages() override;
};

class Zoom08Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
