#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 9: a plain background under its board; no targets of its own.
class Puzzle09 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle09 = StateImage::Puzzle09;
    };

    Puzzle09() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle09; }
    StateImage GetBaseImage() const override { return Images::Puzzle09; }
};

class Puzzle09Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
