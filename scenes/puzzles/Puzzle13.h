#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 13: a plain background under its board; no targets of its own.
class Puzzle13 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle13 = StateImage::Puzzle13;
    };

    Puzzle13() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle13; }
    StateImage GetBaseImage() const override { return Images::Puzzle13; }
};

class Puzzle13Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
