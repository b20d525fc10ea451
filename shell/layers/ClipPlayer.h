// Plays one animation clip on a stage view: one child picture per track, posed every frame. The
// clip's stage is fitted into the stage view's rectangle (same scale on both axes, centred). It
// runs on the tree's tweens, so the frame loop keeps drawing while a clip moves; destroying the
// player stops the clip and removes its pictures.
#pragma once

#include <memory>
#include <vector>

#include "shell/view/Ref.h"
#include "shell/view/TweenRunner.h"

namespace larkspur {

class AnimationClip;
class View;

class ClipPlayer {
public:
    // Shows the clip's first moment at once; it moves from the next frame on.
    ClipPlayer(std::shared_ptr<const AnimationClip> clip, View& stage);
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    const AnimationClip& Clip() const;
    // Seconds played so far, and the clip's own time (wrapped for a loop).
    float Elapsed() const;
    float LocalTime() const;
    bool IsFinished() const;
    // Jumps to `elapsed` seconds from the start and poses the pictures there.
    void Seek(float elapsed);

    size_t TrackCount() const;
    // The picture of track `index`, or null once it is gone.
    View* TrackView(size_t index) const;

    struct State;  // shared with the tween that moves it

private:
    std::shared_ptr<State> state_;
    TweenHandle tween_;
};

}  // namespace larkspur
