#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// A picture to look at, above the chairs; nothing in it reacts, the back button leaves it.
class Zoom15 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom15 = StateImage::Zoom15;
    };

    Zoom15() = default;
    larkspur::State State() const override { return larkspur::State::Zoom15; }
    StateImage GetBaseImage() const override { return Images::Zoom15; }
};

class Zoom15Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
