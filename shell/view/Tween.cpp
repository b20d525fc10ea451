/*
 * Advances easing curves and tween steps that change a view property, wait, call a function or
 * group other steps. Advance takes a span of time and hands back the part the step did not need; a
 * sequence passes that remainder to its next step, so chained steps lose no time at frame
 * boundaries. A parallel group gives its unfinished steps the same span and hands back the
 * smallest remainder. Groups own their steps, while a property step only refers to its view and
 * looks it up again as it advances.
 */
#include "shell/view/Tween.h"

#include <algorithm>

#include "shell/view/View.h"

namespace larkspur {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // u falls from 1 at t = 0.5 to 0 at t = 1, so both halves meet at 0.5. For t = 0.75, u
            // is 0.5 and the result is 1 - 0.125 / 2 = 0.9375.
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

namespace {

template <typename T>
T Lerp(const T& a, const T& b, float k) {
    return a + (b - a) * k;
}

// One property of one view, from its value when the tween begins to `to`.
template <typename T>
class PropertyTween final : public Tween {
public:
    using Get = T (*)(View&);
    using Set = void (*)(View&, const T&);
    PropertyTween(View& view, T to, float seconds, Ease ease, Get get, Set set)
        : view_(view.GetRef()), to_(to), seconds_(seconds), ease_(ease), get_(get), set_(set) {}

    float Advance(float seconds) override {
        if (done_) return seconds;
        // Looked up on each call, since the view may go away between frames. The whole span is
        // then handed back, so a surrounding sequence carries on.
        View* view = view_.Get();
        if (!view) {
            done_ = true;
            return seconds;
        }
        // The start value is read on the first advance, not on construction, so a later step of a
        // sequence starts from where the earlier ones left the view.
        if (!begun_) {
            from_ = get_(*view);
            begun_ = true;
        }
        elapsed_ += seconds;
        // A zero or negative duration goes straight to the end and never reaches the division.
        const float t = seconds_ <= 0 ? 1.0f : std::min(elapsed_ / seconds_, 1.0f);
        // The last write uses the target itself, so rounding in Lerp cannot leave the property
        // slightly off.
        set_(*view, t >= 1 ? to_ : Lerp(from_, to_, Evaluate(ease_, t)));
        if (t < 1) return 0;
        done_ = true;
        // A 0.3 s tween at 0.25 s that is advanced by 0.1 s hands back 0.05 s. A negative duration
        // counts as zero here; otherwise more time would come back than went in.
        return std::max(0.0f, elapsed_ - std::max(seconds_, 0.0f));
    }
    bool IsDone() const override { return done_; }

private:
    Ref<View> view_;
    T from_{};
    T to_;
    float seconds_;
    Ease ease_;
    Get get_;
    Set set_;
    float elapsed_ = 0;
    bool begun_ = false;
    bool done_ = false;
};

class WaitTween final : public Tween {
public:
    explicit WaitTween(float seconds) : left_(seconds) {}
    float Advance(float seconds) override {
        if (left_ <= 0) return seconds;
        left_ -= seconds;
        // With 0.1 s left and a span of 0.25 s, left_ becomes -0.15 and 0.15 s goes back to the
        // caller.
        return left_ <= 0 ? -left_ : 0;
    }
    bool IsDone() const override { return left_ <= 0; }

private:
    float left_;
};

class CallTween final : public Tween {
public:
    explicit CallTween(std::function<void()> action) : action_(std::move(action)) {}
    float Advance(float seconds) override {
        if (!done_) {
            // Set before the call, so an action that leads back into this tween cannot run a
            // second time.
            done_ = true;
            if (action_) action_();
        }
        return seconds;
    }
    bool IsDone() const override { return done_; }

private:
    std::function<void()> action_;
    bool done_ = false;
};

class SequenceTween final : public Tween {
public:
    explicit SequenceTween(std::vector<TweenPtr> steps) : steps_(std::move(steps)) {}
    float Advance(float seconds) override {
        // Time a step did not use goes on to the next, so zero-length steps cost nothing.
        while (next_ < steps_.size()) {
            seconds = steps_[next_]->Advance(seconds);
            // next_ stays on the unfinished step, which resumes on the next call. A step that is
            // done is passed within this same loop, even when the remaining time is 0.
            if (!steps_[next_]->IsDone()) return 0;
            ++next_;
        }
        return seconds;
    }
    bool IsDone() const override { return next_ >= steps_.size(); }

private:
    std::vector<TweenPtr> steps_;
    size_t next_ = 0;
};

class ParallelTween final : public Tween {
public:
    explicit ParallelTween(std::vector<TweenPtr> steps) : steps_(std::move(steps)) {}
    float Advance(float seconds) override {
        float left = seconds;
        bool done = true;
        for (auto& s : steps_) {
            // Noted before advancing: a step that finished in an earlier call gets 0 and must not
            // pull the group's remainder down to 0. Steps of 0.1 s and 0.3 s given 0.4 s leave 0.3
            // and 0.1, so the group hands back 0.1. An empty group is done from the start and
            // hands back the whole span.
            const bool wasDone = s->IsDone();
            const float l = s->Advance(wasDone ? 0 : seconds);
            if (!s->IsDone())
                done = false;
            else if (!wasDone)
                left = std::min(left, l);
        }
        return done ? left : 0;
    }
    bool IsDone() const override {
        return std::all_of(steps_.begin(), steps_.end(), [](const TweenPtr& s) { return s->IsDone(); });
    }

private:
    std::vector<TweenPtr> steps_;
};

// Must look for the components in the same order as SetAlpha, or a fade would start from one
// component's alpha and write another's. A view with none of them reads as 1, and a fade on it
// takes its time without changing anything.
float GetAlpha(View& v) {
    if (auto* g = v.GetOpacityGroup()) return g->Alpha();
    if (auto* i = v.GetImage()) return i->GetColor().a;
    if (auto* l = v.GetLabel()) return l->GetColor().a;
    return 1;
}

void SetAlpha(View& v, const float& a) {
    if (auto* g = v.GetOpacityGroup()) {
        g->SetAlpha(a);
    } else if (auto* i = v.GetImage()) {
        Color c = i->GetColor();
        c.a = a;
        i->SetColor(c);
    } else if (auto* l = v.GetLabel()) {
        Color c = l->GetColor();
        c.a = a;
        l->SetColor(c);
    }
}

}  // namespace

namespace tween {

TweenPtr Scale(View& view, Vec2 to, float seconds, Ease ease) {
    return std::make_unique<PropertyTween<Vec2>>(
        view, to, seconds, ease, [](View& v) { return v.Scale(); }, [](View& v, const Vec2& s) { v.SetScale(s); });
}

TweenPtr Fade(View& view, float to, float seconds, Ease ease) {
    return std::make_unique<PropertyTween<float>>(view, to, seconds, ease, &GetAlpha, &SetAlpha);
}

TweenPtr Move(View& view, Vec2 to, float seconds, Ease ease) {
    return std::make_unique<PropertyTween<Vec2>>(
        view, to, seconds, ease, [](View& v) { return v.AnchoredPosition(); },
        [](View& v, const Vec2& p) { v.SetAnchoredPosition(p); });
}

// Degrees are interpolated as plain numbers without wrapping: from 350 to 10 the view turns back
// through 340 degrees, not on through 20.
TweenPtr Rotate(View& view, float degreesClockwise, float seconds, Ease ease) {
    return std::make_unique<PropertyTween<float>>(
        view, degreesClockwise, seconds, ease, [](View& v) { return v.Rotation(); },
        [](View& v, const float& r) { v.SetRotation(r); });
}

TweenPtr Wait(float seconds) { return std::make_unique<WaitTween>(seconds); }
TweenPtr Call(std::function<void()> action) { return std::make_unique<CallTween>(std::move(action)); }
TweenPtr SequenceOf(std::vector<TweenPtr> steps) { return std::make_unique<SequenceTween>(std::move(steps)); }
TweenPtr ParallelOf(std::vector<TweenPtr> steps) { return std::make_unique<ParallelTween>(std::move(steps)); }

}  // namespace tween
}  // namespace larkspur
