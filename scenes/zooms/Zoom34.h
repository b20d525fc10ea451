#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// A close-up from Spot03 with a lower part (Zoom35) and an upper part (Zoom37); its overlays
// follow the puzzles solved behind them.
class Zoom34 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom34A = StateImage::Zoom34A;
        static constexpr StateImage Zoom34B = StateImage::Zoom34B;
        static constexpr StateImage Zoom34C = StateImage::Zoom34C;
        static constexpr StateImage Zoom34D = StateImage::Zoom34D;
    };

    Zoom34();
    larkspur::State State() const override { return larkspur::State::Zoom34; }
    StateImage GetBaseImage() const override { return StateImage::Zoom34; }
    std::vector<StateImage> GetImages() override;
};

class Zoom34Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
