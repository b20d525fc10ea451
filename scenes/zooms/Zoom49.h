/*
 * Defines a still scene: the constructor is defaulted, so no targets are set here, and the
 * transition type overrides no handler, leaving all its behaviour to TransitionBase.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Registered like every scene, but nothing leads here.
class Zoom49 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom49 = StateImage::Zoom49;
    };

    Zoom49() = default;
    larkspur::State State() const override { return larkspur::State::Zoom49; }
    StateImage GetBaseImage() const override { return Images::Zoom49; }
};

class Zoom49Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
