#pragma once

#include <cstdint>

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// The left part of Zoom29, holding puzzle 5. Once it is solved the player can tap the scene
// four times, each tap bringing out one more picture; `Index` counts those taps for this visit.
class Zoom31 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom31A = StateImage::Zoom31A;
        static constexpr StateImage Zoom31B = StateImage::Zoom31B;
        static constexpr StateImage Zoom31C = StateImage::Zoom31C;
        static constexpr StateImage Zoom31D = StateImage::Zoom31D;
        static constexpr StateImage Zoom31E = StateImage::Zoom31E;
    };

    Zoom31();
    larkspur::State State() const override { return larkspur::State::Zoom31; }
    StateImage GetBaseImage() const override { return StateImage::Zoom31; }
    std::vector<StateImage> GetImages() override;

    // Not saved: the count starts again from 0 after a restart.
    int32_t Index() const { return index_; }
    void SetIndex(int32_t v) { index_ = v; }
private:
    int32_t index_ = 0;
};

class Zoom31Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom31Async(DirectionalState direction, Zoom31& nextState) override;
};

}  // namespace larkspur
