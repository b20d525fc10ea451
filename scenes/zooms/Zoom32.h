/*
 * Pairs a view that builds its own picture list with a transition that inherits its steps
 * unchanged from TransitionBase.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The right part of Zoom29, holding puzzle 7.
class Zoom32 final : public StateBase {
public:
    struct Images {
        // Holds just the overlay; GetBaseImage returns its picture directly.
        static constexpr StateImage Zoom32A = StateImage::Zoom32A;
    };

    Zoom32();
    larkspur::State State() const override { return larkspur::State::Zoom32; }
    StateImage GetBaseImage() const override { return StateImage::Zoom32; }
    std::vector<StateImage> GetImages() override;
};

class Zoom32Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
