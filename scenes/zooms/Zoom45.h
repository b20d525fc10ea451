#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The lower left of the pictures (Zoom41).
// Puzzle 11 guards the Club: once solved, a tap on it takes it.
class Zoom45 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom45A = StateImage::Zoom45A;
        static constexpr StateImage Zoom45B = StateImage::Zoom45B;
    };

    Zoom45();
    larkspur::State State() const override { return larkspur::State::Zoom45; }
    StateImage GetBaseImage() const override { return StateImage::Zoom45; }
    std::vector<StateImage> GetImages() override;
};

class Zoom45Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom45Async(DirectionalState direction, Zoom45& nextState) override;
};

}  // namespace larkspur
