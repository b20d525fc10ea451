#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 15: a plain background under its board; no targets of its own.
class Puzzle15 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle15 = StateImage::Puzzle15;
    };

    Puzzle15() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle15; }
    StateImage GetBaseImage() const override { return Images::Puzzle15; }
};

class Puzzle15Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
