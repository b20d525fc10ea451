#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The cakes between two of the cats; looking at them is noted for the hints. The view closes
// once the mouse has run (Zoom11 stops offering it).
class Zoom16 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom16 = StateImage::Zoom16;
    };

    Zoom16();
    larkspur::State State() const override { return larkspur::State::Zoom16; }
    StateImage GetBaseImage() const override { return Images::Zoom16; }
    std::vector<StateImage> GetImages() override;
};

class Zoom16Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
