/*
 * Defines a scene that names its state and one base image and leaves the rest to StateBase, with a
 * transition type that reuses the base constructors and handlers unchanged.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Registered like every scene, but nothing leads here.
class Zoom52 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom52 = StateImage::Zoom52;
    };

    Zoom52() = default;
    larkspur::State State() const override { return larkspur::State::Zoom52; }
    StateImage GetBaseImage() const override { return Images::Zoom52; }
};

class Zoom52Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
