// Plays tweens. The view tree advances its runner once per frame by the unscaled frame time; a
// tween played during a frame takes its first step on the next one.
#pragma once

#include <memory>
#include <vector>

#include "core/async/CompletionSource.h"
#include "shell/view/Tween.h"

namespace larkspur {

class TweenHandle {
public:
    TweenHandle() = default;
    bool IsPlaying() const;
    // Stops the tween where it is; its waiters resume as if it had finished.
    void Kill();
    // Completes when the tween finishes or is killed (on the next scheduler frame).
    Task<void> WaitAsync() const;

private:
    friend class TweenRunner;
    struct State {
        TweenPtr tween;
        bool fresh = true;
        bool finished = false;
        CompletionSource<void> completion;
    };
    explicit TweenHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class TweenRunner {
public:
    TweenHandle Play(TweenPtr tween);
    void Advance(float seconds);
    void KillAll();
    bool IsAnimating() const { return !playing_.empty(); }
    size_t Count() const { return playing_.size(); }

private:
    static void Finish(TweenHandle::State& s);
    std::vector<std::shared_ptr<TweenHandle::State>> playing_;
};

}  // namespace larkspur
