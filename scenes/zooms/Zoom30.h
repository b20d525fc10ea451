#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The upper part of Zoom29, holding puzzle 14; it also shows what the side puzzles opened.
class Zoom30 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom30A = StateImage::Zoom30A;
        static constexpr StateImage Zoom30B = StateImage::Zoom30B;
        static constexpr StateImage Zoom30C = StateImage::Zoom30C;
    };

    Zoom30();
    larkspur::State State() const override { return larkspur::State::Zoom30; }
    StateImage GetBaseImage() const override { return StateImage::Zoom30; }
    std::vector<StateImage> GetImages() override;
};

class Zoom30Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
