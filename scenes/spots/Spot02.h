/*
 * Declares nothing that stores progress: the images are worked out from the save data on each
 * call, so a changed flag shows up the next time they are requested. The transition replaces just
 * the step to Spot01.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The middle viewpoint, between the desk side and the far corner; the mouse's run and the
// handed-over card change what it shows and where it leads.
class Spot02 final : public StateBase {
public:
    // Facing North, at most one of 1B to 1E is shown, with or without 1A. Facing West, 4A, 4B and
    // 4C exclude one another.
    struct Images {
        static constexpr StateImage Spot02_1A = StateImage::Spot02_1A;
        static constexpr StateImage Spot02_1B = StateImage::Spot02_1B;
        static constexpr StateImage Spot02_1C = StateImage::Spot02_1C;
        static constexpr StateImage Spot02_1D = StateImage::Spot02_1D;
        static constexpr StateImage Spot02_1E = StateImage::Spot02_1E;
        static constexpr StateImage Spot02_2A = StateImage::Spot02_2A;
        static constexpr StateImage Spot02_2B = StateImage::Spot02_2B;
        static constexpr StateImage Spot02_4A = StateImage::Spot02_4A;
        static constexpr StateImage Spot02_4B = StateImage::Spot02_4B;
        static constexpr StateImage Spot02_4C = StateImage::Spot02_4C;
        static constexpr StateImage Spot02_4D = StateImage::Spot02_4D;
        static constexpr StateImage Spot02_4E = StateImage::Spot02_4E;
        static constexpr StateImage Spot02_4F = StateImage::Spot02_4F;
    };

    Spot02();
    larkspur::State State() const override { return larkspur::State::Spot02; }
    StateImage GetBaseImage() const override;
    std::vector<StateImage> GetImages() override;
};

class Spot02Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    // The next state is passed by reference and used inside a coroutine, so it must outlive the
    // returned task.
    Task<void> ToSpot01Async(DirectionalState direction, Spot01& nextState) override;
};

}  // namespace larkspur
