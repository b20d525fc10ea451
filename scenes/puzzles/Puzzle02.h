#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 2: a plain background under its board; no targets of its own.
class Puzzle02 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle02 = StateImage::Puzzle02;
    };

    Puzzle02() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle02; }
    StateImage GetBaseImage() const override { return Images::Puzzle02; }
};

class Puzzle02Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
