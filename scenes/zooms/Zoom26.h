#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Seen from Spot02 facing East; leads on to Zoom27 and Zoom28. Its pictures follow puzzle 8 and
// the Trump card.
class Zoom26 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom26A = StateImage::Zoom26A;
        static constexpr StateImage Zoom26B = StateImage::Zoom26B;
    };

    Zoom26();
    larkspur::State State() const override { return larkspur::State::Zoom26; }
    StateImage GetBaseImage() const override { return StateImage::Zoom26; }
    std::vector<StateImage> GetImages() override;
};

class Zoom26Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

}  // namespace larkspur
