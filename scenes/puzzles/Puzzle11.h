#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 11: a plain background under its board; no targets of its own.
class Puzzle11 final : public PuzzleBase {
public:
    struct Images {
        static constexpr StateImage Puzzle11 = StateImage::Puzzle11;
    };

    Puzzle11() = default;
    larkspur::State State() const override { return larkspur::State::Puzzle11; }
    StateImage GetBaseImage() const override { return Images::Puzzle11; }
};

class Puzzle11Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> SolvedAsync() override;
};

}  // namespace larkspur
