#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 5: a plain background under its board; no targets of its own.
class Puzzle05 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle05 = StateImage::Puzzle05;
    };

    Puzzle05() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle05; }
    StateImage GetBaseImage() const override { return Images::Puzzle05; }
};

class Puzzle05Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
