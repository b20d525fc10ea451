// The full-screen animation of the game page: it follows the game model's current animation and
// plays its clip from the resource provider's animation table. `image` is the stage the clip's
// pictures are placed on; while nothing plays it shows the blank picture `empty`.
#pragma once

#include <memory>
#include <string>

#include "core/Enums.h"
#include "shell/view/ViewBase.h"
#include "shell/layers/ClipPlayer.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/Image.h"

namespace larkspur {

class AnimationLayer final : public ViewBase {
public:
    Image* image = nullptr;
    std::string empty = "Textures/SubImages/Empty";

    static void Describe(ClassBuilder<AnimationLayer>& c);

    // Stops what plays and starts the clip of `animation` from its beginning (None: nothing).
    void ChangeAnimation(AnimationType animation);

    AnimationType CurrentAnimationType() const { return animationType_; }
    // The clip player while a clip plays, else null.
    const ClipPlayer* Player() const { return player_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AnimationType animationType_ = AnimationType::None;
    std::unique_ptr<ClipPlayer> player_;
};

}  // namespace larkspur
