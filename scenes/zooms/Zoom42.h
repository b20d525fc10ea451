#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// One of the pictures of Zoom41, seen close; nothing to do here.
class Zoom42 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom42 = StateImage::Zoom42;
    };

    Zoom42() = default;
    larkspur::State State() const override { return larkspur::State::Zoom42; }
    StateImage GetBaseImage() const override { return Images::Zoom42; }
};

class Zoom42Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
