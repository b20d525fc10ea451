/*
 * Adds to the shared state only a choice of images by facing and progress; its transition keeps
 * the inherited steps unchanged.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The first viewpoint: the desk side of the room, where a new game starts.
class Spot01 final : public StateBase {
public:
    // The digit after the underscore is the facing: 1 North, 2 East, 4 West. South has no overlay,
    // so no 3 appears.
    struct Images {
        static constexpr StateImage Spot01_1A = StateImage::Spot01_1A;
        static constexpr StateImage Spot01_2A = StateImage::Spot01_2A;
        static constexpr StateImage Spot01_2B = StateImage::Spot01_2B;
        static constexpr StateImage Spot01_4A = StateImage::Spot01_4A;
        static constexpr StateImage Spot01_4B = StateImage::Spot01_4B;
    };

    Spot01();
    larkspur::State State() const override { return larkspur::State::Spot01; }
    StateImage GetBaseImage() const override;
    std::vector<StateImage> GetImages() override;
};

class Spot01Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
