#pragma once

#include <cstdint>

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Above Zoom37. Three taps on the scene bring out one picture after another; `Index` counts
// those taps for this visit.
class Zoom38 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom38A = StateImage::Zoom38A;
        static constexpr StateImage Zoom38B = StateImage::Zoom38B;
        static constexpr StateImage Zoom38C = StateImage::Zoom38C;
    };

    Zoom38();
    larkspur::State State() const override { return larkspur::State::Zoom38; }
    StateImage GetBaseImage() const override { return StateImage::Zoom38; }
    std::vector<StateImage> GetImages() override;

    // Not saved: the count starts again from 0 after a restart.
    int32_t Index() const { return index_; }
    void SetIndex(int32_t v) { index_ = v; }
private:
    int32_t index_ = 0;
};

class Zoom38Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom38Async(DirectionalState direction, Zoom38& nextState) override;
};

}  // namespace larkspur
