#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Only to look at; the back button leaves it.
class Zoom07 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom07 = StateImage::Zoom07;
    };

    Zoom07();
    larkspur::State State() const override { return larkspur::State::Zoom07; }
    StateImage GetBaseImage() const override { return Images::Zoom07; }
};

class Zoom07Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
