#pragma once

#include "core/StateBase.h"
#include "core/TransitionBase.h"
#include "core/async/Task.h"

namespace larkspur {

// The rabbit and Alice, sparks flying between them. Every time the scene is drawn a short run of
// spark and angry sounds starts; a run plays nothing more once it finds the player gone.
class Zoom12 final : public StateBase {
public:
    struct Images {
        static constexpr StateImage Zoom12 = StateImage::Zoom12;
    };
    // The two self-targets.
    static constexpr int32_t Rabbit = 0;
    static constexpr int32_t Alice = 1;

    Zoom12();
    larkspur::State State() const override { return larkspur::State::Zoom12; }
    StateImage GetBaseImage() const override { return Images::Zoom12; }
    // Starts the sound run and returns at once.
    void Initialize() override;
    // Notes that the player has seen the two face to face.
    std::vector<StateImage> GetImages() override;
    AnimationType GetAnimation() override { return AnimationType::Spark; }
private:
    Task<void> PlaySoundsAsync();
};

class Zoom12Transition final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> ToZoom12Async(DirectionalState direction, Zoom12& nextState) override;
};

}  // namespace larkspur
