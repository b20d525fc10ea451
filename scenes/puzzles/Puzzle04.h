#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 4: a plain background under its board; no targets of its own.
class Puzzle04 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle04 = StateImage::Puzzle04;
    };

    Puzzle04() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle04; }
    StateImage GetBaseImage() const override { return Images::Puzzle04; }
};

class Puzzle04Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
