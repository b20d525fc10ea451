// One hint picture in the hint dialog. A locked picture shows through to its padlock; pressing it
// unlocks it by a rewarded video (or for free when no video can be found but the device is
// online) and shows it enlarged. An unlocked picture is shown at once.
#pragma once

#include "core/async/Task.h"
#include "core/Enums.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/ViewBase.h"

namespace larkspur {

class Image;
class View;

class HintImageButton : public ViewBase {
public:
    static constexpr int64_t FreeHintPauseMs = 300;

    View* unlocked = nullptr;
    Image* image = nullptr;
    HintImage hint = HintImage::None;

    static void Describe(ClassBuilder<HintImageButton>& c);

    HintImage Hint() const { return hint; }
    // Also refreshes the button.
    void SetHint(HintImage value);
    bool IsUnlocked() const { return isUnlocked_; }

    void UpdateImage();
    Task<void> OnClicked();

private:
    // Whether the picture may be unlocked: the video was watched to its reward, or none could be
    // found while online. False when the player closed the video early or the device is offline.
    Task<bool> UnlockAsync();

    bool isUnlocked_ = false;
};

}  // namespace larkspur
