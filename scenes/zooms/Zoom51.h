/*
 * Defines a stateless scene with one image and no reaction to taps set up here; the separate
 * transition type gives RegisterScene its second argument without changing any step.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Registered like every scene, but nothing leads here.
class Zoom51 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom51 = StateImage::Zoom51;
    };

    Zoom51() = default;
    larkspur::State State() const override { return larkspur::State::Zoom51; }
    StateImage GetBaseImage() const override { return Images::Zoom51; }
};

class Zoom51Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
