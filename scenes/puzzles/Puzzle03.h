#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 3: a plain background under its board; no targets of its own.
class Puzzle03 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle03 = StateImage::Puzzle03;
    };

    Puzzle03() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle03; }
    StateImage GetBaseImage() const override { return Images::Puzzle03; }
};

class Puzzle03Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
