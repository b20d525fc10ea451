#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The close-up from Spot02 that fills up, once the trump is given, as puzzles 9 to 12 get solved.
// It offers itself as a target but has no area, so nothing here can be tapped.
class Zoom10 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom10A = StateImage::Zoom10A;
        static constexpr StateImage Zoom10B = StateImage::Zoom10B;
        static constexpr StateImage Zoom10C = StateImage::Zoom10C;
    };

    Zoom10();
    larkspur::State State() const override { return larkspur::State::Zoom10; }
    StateImage GetBaseImage() const override { return StateImage::Zoom10; }
    std::vector<StateImage> GetImages() override;
};

class Zoom10Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    // Not in the table: Zoom10 has no tap area, so no tap ever reaches this.
    Task<void> ToZoom10Async(DirectionalState direction, Zoom10& nextState) override;
};

}  // namespace larkspur
