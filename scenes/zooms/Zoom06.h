/*
 * Declares a scene that targets itself: taking the carrot is a transition from Zoom06 to Zoom06,
 * so the ToZoom06Async override does the work.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Behind puzzle 2: where the carrot is picked up.
class Zoom06 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom06A = StateImage::Zoom06A;
        static constexpr StateImage Zoom06B = StateImage::Zoom06B;
    };

    Zoom06();
    larkspur::State State() const override { return larkspur::State::Zoom06; }
    StateImage GetBaseImage() const override { return StateImage::Zoom06; }
    // Base image first, then one overlay for each flag that is set, so one to three images.
    std::vector<StateImage> GetImages() override;
};

class Zoom06Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom06Async(DirectionalState direction, Zoom06& nextState) override;
};

}  // namespace larkspur
