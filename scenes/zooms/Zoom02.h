/*
 * Builds its picture from two flags, puzzle 3 solved and hour hand taken, and overrides the move
 * to itself as the pickup step.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 3, and the hour hand that lies there once it is solved.
class Zoom02 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom02A = StateImage::Zoom02A;
        static constexpr StateImage Zoom02B = StateImage::Zoom02B;
    };

    Zoom02();
    larkspur::State State() const override { return larkspur::State::Zoom02; }
    StateImage GetBaseImage() const override { return StateImage::Zoom02; }
    std::vector<StateImage> GetImages() override;
};

class Zoom02Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    // Runs when the hour hand is clicked; both ends of this move are Zoom02.
    Task<void> ToZoom02Async(DirectionalState direction, Zoom02& nextState) override;
};

}  // namespace larkspur
