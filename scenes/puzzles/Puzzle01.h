#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 1: a plain background under its board; no targets of its own.
class Puzzle01 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle01 = StateImage::Puzzle01;
    };

    Puzzle01() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle01; }
    StateImage GetBaseImage() const override { return Images::Puzzle01; }
};

class Puzzle01Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
