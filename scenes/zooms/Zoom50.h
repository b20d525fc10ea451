/*
 * Defines a scene that supplies just its identity and one base image; it keeps no fields of its
 * own, and its transition adds nothing to the base class.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Registered like every scene, but nothing leads here.
class Zoom50 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom50 = StateImage::Zoom50;
    };

    Zoom50() = default;
    larkspur::State State() const override { return larkspur::State::Zoom50; }
    StateImage GetBaseImage() const override { return Images::Zoom50; }
};

class Zoom50Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
