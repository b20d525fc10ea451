#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The close-up from Spot01 with puzzle 2, which opens onto the carrot (Zoom06), and Zoom07.
class Zoom05 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom05A = StateImage::Zoom05A;
        static constexpr StateImage Zoom05B = StateImage::Zoom05B;
    };

    Zoom05();
    larkspur::State State() const override { return larkspur::State::Zoom05; }
    StateImage GetBaseImage() const override { return StateImage::Zoom05; }
    // Notes that the player has seen the heart.
    std::vector<StateImage> GetImages() override;
};

class Zoom05Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
