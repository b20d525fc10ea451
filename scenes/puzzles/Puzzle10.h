#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 10: a plain background under its board; no targets of its own.
class Puzzle10 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle10 = StateImage::Puzzle10;
    };

    Puzzle10() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle10; }
    StateImage GetBaseImage() const override { return Images::Puzzle10; }
};

class Puzzle10Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
