#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 12: a plain background under its board; no targets of its own.
class Puzzle12 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle12 = StateImage::Puzzle12;
    };

    Puzzle12() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle12; }
    StateImage GetBaseImage() const override { return Images::Puzzle12; }
};

class Puzzle12Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
