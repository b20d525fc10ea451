#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// Seen from Spot02 facing East; leads on to Zoom27 and Zoom28. Its pictures follow puzzle 8 and
// the Trump card.
class Zoom26 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom26A = StateImage::Zoom26A;
        static constexpr StateImage Zoom26B = StateImage::Zoom26B;
    };
    struct States {
        static constexpr larkspur::State Zoom26 = larkspur::State::Zoom26;
        static constexpr larkspur::State Zoom27 = larkspur::State::Zoom27;
        static constexpr larkspur::State Zoom28 = larkspur::State::Zoom28;
    };

    Zoom26();
    larkspur::State State() const override { return States::Zoom26; }
    StateImage GetBaseImage() const override { return StateImage::Zoom26; }
    std::vector<StateImage> GetImages() override;
    std::vector<DirectionalState> GetTransitableStates() override;
};

class Zoom26Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
