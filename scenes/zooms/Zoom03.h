#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The rabbit with its pocket watch. It wants a carrot; its watch leads to puzzle 4, and once
// that is solved the way to Spot02 opens here.
class Zoom03 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom03A = StateImage::Zoom03A;
        static constexpr StateImage Zoom03B = StateImage::Zoom03B;
        static constexpr StateImage Zoom03C = StateImage::Zoom03C;
        static constexpr StateImage Zoom03D = StateImage::Zoom03D;
    };
    // The rabbit's three stages, as the index of the self-target.
    static constexpr int32_t RabbitBeforeCarrot = 0;
    static constexpr int32_t RabbitAfterCarrot = 1;
    static constexpr int32_t RabbitAfterPuzzle03 = 2;

    Zoom03();
    larkspur::State State() const override { return larkspur::State::Zoom03; }
    StateImage GetBaseImage() const override { return StateImage::Zoom03; }
    std::vector<StateImage> GetImages() override;
};

class Zoom03Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom03Async(DirectionalState direction, Zoom03& nextState) override;
    Task<void> ToSpot02Async(DirectionalState direction, Spot02& nextState) override;
};

}  // namespace larkspur
