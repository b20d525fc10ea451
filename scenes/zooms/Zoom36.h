#pragma once

#include <cstdint>

#include "core/StateBase.h"
#include "core/TransitionBase.h"

namespace larkspur {

// Behind Zoom35: the place where one of the four weights can be laid, and puzzle 13 below it.
// `Index` tells which weight lies there: 1 Club, 2 Grail, 3 Coin, 4 Sword, 0 none.
class Zoom36 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom36A = StateImage::Zoom36A;
        static constexpr StateImage Zoom36B = StateImage::Zoom36B;
        static constexpr StateImage Zoom36C = StateImage::Zoom36C;
        static constexpr StateImage Zoom36D = StateImage::Zoom36D;
    };

    Zoom36();
    larkspur::State State() const override { return larkspur::State::Zoom36; }
    StateImage GetBaseImage() const override { return StateImage::Zoom36; }
    std::vector<StateImage> GetImages() override;

    // Not saved: after a restart nothing lies on the scene.
    int32_t Index() const { return index_; }
    void SetIndex(int32_t v) { index_ = v; }
private:
    int32_t index_ = 0;
};

class Zoom36Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom36Async(DirectionalState direction, Zoom36& nextState) override;
    Task<void> ToPuzzle13Async(DirectionalState direction, Puzzle13& nextState) override;

private:
    Zoom36& Node() const { return dynamic_cast<Zoom36&>(state); }
};

}  // namespace larkspur
