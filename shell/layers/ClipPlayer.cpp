/*
 * Builds one child image per clip track under a stage view and moves them by sampling the clip at
 * a running time. The player and its tween share one State: the tween's Advance adds to the
 * elapsed time and calls Pose, while Seek sets the same time and poses at once. The tween holds
 * the State weakly, so it ends by itself once the player has gone.
 */
#include "shell/layers/ClipPlayer.h"

#include <algorithm>

#include "assets/AnimationClip.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

struct ClipPlayer::State {
    std::shared_ptr<const AnimationClip> clip;
    Ref<View> stage;
    std::vector<Ref<View>> tracks;
    float elapsed = 0;
    bool stopped = false;

    void Pose() {
        View* stageView = stage.Get();
        if (!stageView) return;
        const Vec2 area = stageView->LocalRect().size;
        // The smaller ratio keeps the whole clip stage inside: a 200 x 100 stage in a 400 x 400
        // area gives min(2, 4) = 2.
        const float fit = std::min(area.x / clip->stage.x, area.y / clip->stage.y);
        const float time = clip->LocalTime(elapsed);
        for (size_t i = 0; i < tracks.size(); ++i) {
            View* view = tracks[i].Get();
            if (!view) continue;
            const ClipTrack& track = clip->tracks[i];
            const TrackPose pose = clip->Sample(track, time);
            // Size and position carry the fit, so the pose's scale and rotation are used
            // unchanged.
            view->SetSizeDelta(track.size * fit);
            view->SetAnchoredPosition(pose.position * fit);
            view->SetScale(pose.scale);
            view->SetRotation(pose.rotation);
            Image& image = *view->GetImage();
            if (image.TexturePath() != pose.picture) image.SetTexturePath(std::string(pose.picture));
            // A track without a picture is not drawn at all (an image without one would fill).
            view->SetActive(!pose.picture.empty());
            Color color = image.GetColor();
            if (color.a != pose.opacity) {
                color.a = pose.opacity;
                image.SetColor(color);
            }
        }
    }
};

namespace {

// Moves the clip on with the tree's tweens; finishes when a clip that does not loop has ended.
class ClipTween final : public Tween {
public:
    explicit ClipTween(std::weak_ptr<ClipPlayer::State> state) : state_(std::move(state)) {}
    float Advance(float seconds) override;
    bool IsDone() const override { return done_; }

private:
    std::weak_ptr<ClipPlayer::State> state_;
    bool done_ = false;
};

}  // namespace

float ClipTween::Advance(float seconds) {
    auto state = state_.lock();
    if (!state || state->stopped || !state->stage) {
        done_ = true;
        return seconds;
    }
    state->elapsed += seconds;
    state->Pose();
    if (state->clip->IsFinishedAt(state->elapsed)) {
        done_ = true;
        // The time past the clip's end: with a duration of 1 s, going from 0.9 by 0.25 returns
        // 0.15.
        return state->elapsed - state->clip->duration;
    }
    return 0;
}

ClipPlayer::ClipPlayer(std::shared_ptr<const AnimationClip> clip, View& stage) : state_(std::make_shared<State>()) {
    state_->clip = std::move(clip);
    state_->stage = stage.GetRef();
    for (const ClipTrack& track : state_->clip->tracks) {
        // One view per track in the clip's order; Pose pairs tracks[i] with clip->tracks[i] by
        // index and expects each view to have an image.
        View& view = stage.CreateChild(track.name);
        view.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        view.SetPivot(track.pivot);
        view.AddImage();
        state_->tracks.push_back(view.GetRef());
    }
    state_->Pose();
    if (ViewTree* tree = stage.Tree()) tween_ = tree->Tweens().Play(std::make_unique<ClipTween>(state_));
}

ClipPlayer::~ClipPlayer() {
    // Set before the kill, so an Advance that still reaches this State ends the tween instead of
    // posing.
    state_->stopped = true;
    tween_.Kill();
    for (auto& track : state_->tracks)
        if (View* view = track.Get()) view->Destroy();
}

const AnimationClip& ClipPlayer::Clip() const { return *state_->clip; }
float ClipPlayer::Elapsed() const { return state_->elapsed; }
float ClipPlayer::LocalTime() const { return state_->clip->LocalTime(state_->elapsed); }
bool ClipPlayer::IsFinished() const { return state_->clip->IsFinishedAt(state_->elapsed); }

// A negative time becomes 0. A running tween goes on from the new time, as it adds to the same
// elapsed value.
void ClipPlayer::Seek(float elapsed) {
    state_->elapsed = std::max(0.0f, elapsed);
    state_->Pose();
}

size_t ClipPlayer::TrackCount() const { return state_->tracks.size(); }
View* ClipPlayer::TrackView(size_t index) const { return state_->tracks.at(index).Get(); }

}  // namespace larkspur
