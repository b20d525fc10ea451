/*
 * Fades a cover by stepping its group's alpha once a frame on game time. Hide means covering the
 * page and Show uncovering it, so HideAsync ends in the state HideImmediately sets, and ShowAsync
 * in that of ShowImmediately. ShowAsync does not activate the cover itself: a Hide call has to
 * come first for the fade to be seen.
 */
#include "shell/layers/TransitionViewFade.h"

#include <algorithm>
#include <stdexcept>

#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "shell/view/View.h"

namespace larkspur {

namespace {

// Seconds of game time since `sinceUs`, as the scheduler saw the clock at the start of this frame.
float SecondsSince(int64_t& sinceUs) {
    const int64_t now = Scheduler::Current().Now(TimeBase::Game);
    const float elapsed = static_cast<float>(now - sinceUs) / 1e6f;
    // Moving the mark makes each call return only the time since the one before: 16000 us gives
    // 0.016 s.
    sinceUs = now;
    return elapsed;
}

}  // namespace

void TransitionViewFade::Describe(ClassBuilder<TransitionViewFade>& c) {
    c.Field("fade", &TransitionViewFade::fade)
        .Field("group", &TransitionViewFade::group)
        .Field("Duration", &TransitionViewFade::Duration);
}

void TransitionViewFade::Awake() {
    if (!fade) throw std::logic_error("TransitionViewFade needs its 'fade' image");
    if (!group) throw std::logic_error("TransitionViewFade needs its 'group'");
    // The cover takes the touches that reach it while it is up.
    group->SetBlocksTouches(true);
}

Color TransitionViewFade::FadeColor() const { return fade->GetColor(); }
void TransitionViewFade::SetFadeColor(const Color& color) { fade->SetColor(color); }

bool TransitionViewFade::IsCovering() const { return group->Owner().ActiveSelf(); }
float TransitionViewFade::Opacity() const { return group->Alpha(); }

void TransitionViewFade::HideImmediately() {
    group->SetAlpha(1);
    group->SetInteractable(false);
    group->Owner().SetActive(true);
}

void TransitionViewFade::ShowImmediately() {
    group->SetAlpha(0);
    group->SetInteractable(true);
    group->Owner().SetActive(false);
}

Task<void> TransitionViewFade::HideAsync() {
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->Owner().SetActive(true);
    try {
        int64_t last = Scheduler::Current().Now(TimeBase::Game);
        // Duration is read anew each round. At 0.4 s, t = 0.1 gives alpha 0.25; a duration of 0
        // skips the loop and covers without waiting a frame.
        for (float t = 0; t < Duration;) {
            group->SetAlpha(t / Duration);
            co_await NextFrame();
            t += SecondsSince(last);
        }
    } catch (...) {
        // A fade broken off by an exception still ends fully covered, and the caller gets the
        // exception.
        group->SetAlpha(1);
        throw;
    }
    // The loop ends without setting a full alpha, so the last step is made here.
    group->SetAlpha(1);
}

Task<void> TransitionViewFade::ShowAsync() {
    try {
        int64_t last = Scheduler::Current().Now(TimeBase::Game);
        for (float t = Duration; t > 0;) {
            group->SetAlpha(std::max(0.0f, t / Duration));
            co_await NextFrame();
            t -= SecondsSince(last);
        }
    } catch (...) {
        // Otherwise a half-faded cover would stay active and go on taking touches.
        ShowImmediately();
        throw;
    }
    ShowImmediately();
}

void TransitionExtensions::SetColor(TransitionViewBase& transition, std::string_view htmlColorString) {
    auto* fade = dynamic_cast<TransitionViewFade*>(&transition);
    // A transition of another kind is left as it is, without a log entry.
    if (!fade) return;
    if (auto color = Color::FromHtml(htmlColorString))
        fade->SetFadeColor(*color);
    else
        Logger::LogErrorFormat("TransitionExtensions.SetColor: '{0}' is not a colour; the fade keeps its colour",
                               htmlColorString);
}

void TransitionExtensions::SetDuration(TransitionViewBase& transition, float duration) {
    if (auto* fade = dynamic_cast<TransitionViewFade*>(&transition)) fade->SetDuration(duration);
}

}  // namespace larkspur
