#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 6, by the chairs; once it is solved the view shows the result and offers nothing.
class Zoom17 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom17A = StateImage::Zoom17A;
    };

    Zoom17();
    larkspur::State State() const override { return larkspur::State::Zoom17; }
    StateImage GetBaseImage() const override { return StateImage::Zoom17; }
    std::vector<StateImage> GetImages() override;
};

class Zoom17Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
