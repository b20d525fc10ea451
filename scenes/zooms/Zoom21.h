#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Musashi, one of the four cats on the chairs. The cat speaks when tapped.
class Zoom21 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom21 = StateImage::Zoom21;
    };

    Zoom21();
    larkspur::State State() const override { return larkspur::State::Zoom21; }
    StateImage GetBaseImage() const override { return Images::Zoom21; }
    std::vector<StateImage> GetImages() override;
};

class Zoom21Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom21Async(DirectionalState direction, Zoom21& nextState) override;
};

}  // namespace larkspur
