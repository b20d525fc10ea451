#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// A close-up from Spot02 with three parts: the upper one (Zoom30), the left (Zoom31) and the
// right (Zoom32). Its overlays follow the puzzles solved in them.
class Zoom29 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom29A = StateImage::Zoom29A;
        static constexpr StateImage Zoom29B = StateImage::Zoom29B;
        static constexpr StateImage Zoom29C = StateImage::Zoom29C;
        static constexpr StateImage Zoom29D = StateImage::Zoom29D;
    };
    struct States {
        static constexpr larkspur::State Zoom29 = larkspur::State::Zoom29;
        static constexpr larkspur::State Zoom30 = larkspur::State::Zoom30;
        static constexpr larkspur::State Zoom31 = larkspur::State::Zoom31;
        static constexpr larkspur::State Zoom32 = larkspur::State::Zoom32;
    };

    Zoom29();
    larkspur::State State() const override { return States::Zoom29; }
    StateImage GetBaseImage() const override { return StateImage::Zoom29; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom29Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
    Task<void> ToZoom31Async(DirectionalState direction, Zoom31& nextState) override;
};

}  // namespace larkspur
