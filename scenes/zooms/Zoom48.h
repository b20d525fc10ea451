#pragma once

#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

// Registered like every scene, but nothing leads here.
class Zoom48 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom48 = StateImage::Zoom48;
    };
    struct States {
        static constexpr larkspur::State Zoom48 = larkspur::State::Zoom48;
    };

    Zoom48() = default;
    larkspur::State State() const override { return States::Zoom48; }
    StateImage GetBaseImage() const override { return Images::Zoom48; }
};

class Zoom48Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) override;
};

}  // namespace larkspur
