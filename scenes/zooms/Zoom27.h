#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The second doll seen close (from Zoom26); seeing it is noted for the hints.
class Zoom27 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom27 = StateImage::Zoom27;
    };

    Zoom27() = default;
    larkspur::State State() const override { return larkspur::State::Zoom27; }
    StateImage GetBaseImage() const override { return Images::Zoom27; }
    std::vector<StateImage> GetImages() override;
};

class Zoom27Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
