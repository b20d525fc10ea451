/*
 * Declares the view in front of puzzle 1; its transition class adds no step, since the way in is a
 * plain scene change.
 */
#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Puzzle 1.
class Zoom09 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom09A = StateImage::Zoom09A;
    };

    Zoom09();
    larkspur::State State() const override { return larkspur::State::Zoom09; }
    StateImage GetBaseImage() const override { return StateImage::Zoom09; }
    // One image, or two once the puzzle is solved.
    std::vector<StateImage> GetImages() override;
};

class Zoom09Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
