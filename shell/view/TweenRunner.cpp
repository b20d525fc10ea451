#include "shell/view/TweenRunner.h"

#include <algorithm>

namespace larkspur {

bool TweenHandle::IsPlaying() const { return state_ && !state_->finished; }

void TweenHandle::Kill() {
    if (state_ && !state_->finished) {
        state_->finished = true;
        state_->completion.TrySetResult();
    }
}

Task<void> TweenHandle::WaitAsync() const {
    if (!state_) return CompletedTask();
    return state_->completion.WaitAsync();
}

TweenHandle TweenRunner::Play(TweenPtr tween) {
    auto state = std::make_shared<TweenHandle::State>();
    state->tween = std::move(tween);
    playing_.push_back(state);
    return TweenHandle(state);
}

void TweenRunner::Finish(TweenHandle::State& s) {
    if (s.finished) return;
    s.finished = true;
    s.completion.TrySetResult();
}

void TweenRunner::Advance(float seconds) {
    // A step may play or kill tweens; walk a copy.
    auto playing = playing_;
    for (auto& s : playing) {
        if (s->finished) continue;
        // A fresh tween begins now: it takes its start values and runs its zero-length steps.
        const float step = s->fresh ? 0.0f : seconds;
        s->fresh = false;
        if (s->tween) s->tween->Advance(step);
        if (!s->tween || s->tween->IsDone()) Finish(*s);
    }
    std::erase_if(playing_, [](const auto& s) { return s->finished; });
}

void TweenRunner::KillAll() {
    auto playing = std::move(playing_);
    playing_.clear();
    for (auto& s : playing) Finish(*s);
}

}  // namespace larkspur
