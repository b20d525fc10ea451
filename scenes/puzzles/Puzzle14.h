#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 14: a plain background under its board; no targets of its own.
class Puzzle14 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle14 = StateImage::Puzzle14;
    };

    Puzzle14() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle14; }
    StateImage GetBaseImage() const override { return Images::Puzzle14; }
};

class Puzzle14Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
