#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The first doll. The hints count it as seen once the player has tapped here, not on arrival.
class Zoom24 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom24 = StateImage::Zoom24;
    };

    Zoom24();
    larkspur::State State() const override { return larkspur::State::Zoom24; }
    StateImage GetBaseImage() const override { return Images::Zoom24; }
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom24Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
