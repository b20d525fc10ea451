#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 6: a plain background under its board; no targets of its own.
class Puzzle06 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle06 = StateImage::Puzzle06;
    };

    Puzzle06() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle06; }
    StateImage GetBaseImage() const override { return Images::Puzzle06; }
};

class Puzzle06Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
