/*
 * Defines a scene with a single fixed picture: it sets up no tap targets and doesn't override
 * GetImages, and its transition only inherits the base constructors, adding no steps.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Registered like every scene, but nothing leads here.
class Zoom48 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom48 = StateImage::Zoom48;
    };

    Zoom48() = default;
    larkspur::State State() const override { return larkspur::State::Zoom48; }
    StateImage GetBaseImage() const override { return Images::Zoom48; }
};

class Zoom48Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
