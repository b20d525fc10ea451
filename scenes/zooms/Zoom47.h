#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The spade seen close (from Spot03); seeing it is noted for the hints.
class Zoom47 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom47 = StateImage::Zoom47;
    };

    Zoom47() = default;
    larkspur::State State() const override { return larkspur::State::Zoom47; }
    StateImage GetBaseImage() const override { return Images::Zoom47; }
    std::vector<StateImage> GetImages() override;
};

class Zoom47Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
