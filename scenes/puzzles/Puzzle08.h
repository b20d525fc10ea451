#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 8: a plain background under its board; no targets of its own.
class Puzzle08 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle08 = StateImage::Puzzle08;
    };

    Puzzle08() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle08; }
    StateImage GetBaseImage() const override { return Images::Puzzle08; }
};

class Puzzle08Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
