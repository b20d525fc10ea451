#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 7: a plain background under its board; no targets of its own.
class Puzzle07 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle07 = StateImage::Puzzle07;
    };

    Puzzle07() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle07; }
    StateImage GetBaseImage() const override { return Images::Puzzle07; }
};

class Puzzle07Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
