#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// One of the pictures of Zoom41, seen close; nothing to do here.
class Zoom44 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom44 = StateImage::Zoom44;
    };

    Zoom44() = default;
    larkspur::State State() const override { return larkspur::State::Zoom44; }
    StateImage GetBaseImage() const override { return Images::Zoom44; }
};

class Zoom44Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
