#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// A closer look from Zoom24; nothing in it reacts, the back button leaves it.
class Zoom25 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom25 = StateImage::Zoom25;
    };

    Zoom25() = default;
    larkspur::State State() const override { return larkspur::State::Zoom25; }
    StateImage GetBaseImage() const override { return Images::Zoom25; }
};

class Zoom25Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
