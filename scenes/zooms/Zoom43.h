#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// One of the pictures of Zoom41, seen close; seeing it is noted for the hints.
class Zoom43 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom43 = StateImage::Zoom43;
    };

    Zoom43() = default;
    larkspur::State State() const override { return larkspur::State::Zoom43; }
    StateImage GetBaseImage() const override { return Images::Zoom43; }
    std::vector<StateImage> GetImages() override;
};

class Zoom43Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
