#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The close-up from Spot01 that leads on to puzzle 3 (Zoom02) and to the rabbit (Zoom03).
class Zoom01 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom01A = StateImage::Zoom01A;
        static constexpr StateImage Zoom01B = StateImage::Zoom01B;
        static constexpr StateImage Zoom01C = StateImage::Zoom01C;
        static constexpr StateImage Zoom01D = StateImage::Zoom01D;
        static constexpr StateImage Zoom01E = StateImage::Zoom01E;
    };

    Zoom01();
    larkspur::State State() const override { return larkspur::State::Zoom01; }
    StateImage GetBaseImage() const override { return StateImage::Zoom01; }
    std::vector<StateImage> GetImages() override;
};

class Zoom01Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
