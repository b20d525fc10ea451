/*
 * Moves a headless view tree through hand-picked amounts of virtual time and checks what each
 * frame did to scale, alpha and position. A tween goes to the tree's player with Play, then
 * advances as the clock is moved and RunFrame is called. The frame after Play just begins it, so
 * the expected values count time from the end of that frame. Waiting code resumes one frame after
 * the tween has ended. The last tests use a clock whose real and game time differ, and the easing
 * curves directly.
 */
#include <gtest/gtest.h>

#include "core/async/TaskScope.h"
#include "shell/view/Tween.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

class TweenTest : public ViewTest {
protected:
    // The clock moves before the frame runs, so this frame sees the whole step as its elapsed
    // time.
    void Step(int64_t ms) {
        clock.AdvanceMs(ms);
        tree.RunFrame();
    }
    // The view must already have an image, since the pointer is used unchecked.
    float Alpha(View& v) { return v.GetImage()->GetColor().a; }
};

// The handle is copied into the coroutine, but the flag is a reference. Callers declare the flag
// before the TaskScope, so it outlives the coroutine.
Task<void> Await(TweenHandle h, bool& done) {
    co_await h.WaitAsync();
    done = true;
}

// The tap ring: grow to full size with an ease-out while fading in, then fade out.
TEST_F(TweenTest, ParallelStepsInASequenceFollowTheirCurves) {
    View& ring = tree.Root().CreateChild("Ring");
    ring.AddImage().SetColor({1, 1, 1, 0});
    ring.SetScale(0.01f);
    auto handle = tree.Tweens().Play(
        tween::Sequence(tween::Parallel(tween::Scale(ring, 1.0f, 0.1f, Ease::OutCubic), tween::Fade(ring, 1.0f, 0.1f)),
                        tween::Fade(ring, 0.0f, 0.1f)));
    bool done = false;
    TaskScope scope;
    scope.Spawn(Await(handle, done));

    Step(25);  // the frame it was played in: it begins, nothing moves yet
    EXPECT_FLOAT_EQ(ring.Scale().x, 0.01f);
    EXPECT_FLOAT_EQ(Alpha(ring), 0);
    Step(25);
    EXPECT_NEAR(ring.Scale().x, 0.01f + 0.99f * 0.578125f, 1e-4);  // 1 - (1 - 0.25)^3
    // Fade is given no curve and runs linearly: 25 of 100 ms is 0.25.
    EXPECT_NEAR(Alpha(ring), 0.25f, 1e-4);
    Step(75);
    EXPECT_FLOAT_EQ(ring.Scale().x, 1);
    EXPECT_FLOAT_EQ(Alpha(ring), 1);
    Step(50);
    EXPECT_NEAR(Alpha(ring), 0.5f, 1e-4);
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_TRUE(tree.NeedsRedraw());
    Step(50);
    EXPECT_FLOAT_EQ(Alpha(ring), 0);
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_FALSE(done);  // waiters resume on the next frame
    Step(16);
    EXPECT_TRUE(done);
    tree.Draw(renderer);
    EXPECT_FALSE(tree.NeedsRedraw());  // nothing animates any more
}

TEST_F(TweenTest, TimeLeftOverByAStepGoesToTheNext) {
    View& v = tree.Root().CreateChild("V");
    v.AddImage();
    v.SetAnchoredPosition({0, 0});
    int calls = 0;
    // Call takes no time, so the 20 ms left after the fade all reach Move: 100 * 20 / 100 = 20
    // units. If each step waited for a new frame, x would still be 0.
    tree.Tweens().Play(tween::Sequence(tween::Wait(0.01f), tween::Fade(v, 0, 0.02f), tween::Call([&] { ++calls; }),
                                       tween::Move(v, {100, 0}, 0.1f)));
    Step(16);
    Step(50);  // 10 ms of waiting, 20 ms of fading, 20 ms of moving
    EXPECT_FLOAT_EQ(Alpha(v), 0);
    EXPECT_NEAR(v.AnchoredPosition().x, 20, 1e-3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DestroyingTheViewOrKillingTheTweenEndsIt) {
    View& a = tree.Root().CreateChild("A");
    a.AddImage();
    View& b = tree.Root().CreateChild("B");
    b.AddImage();
    // Both fades last a second and just over 200 ms pass, so neither can end by itself.
    auto ha = tree.Tweens().Play(tween::Fade(a, 0, 1));
    auto hb = tree.Tweens().Play(tween::Fade(b, 0, 1));
    bool aDone = false;
    TaskScope scope;
    scope.Spawn(Await(ha, aDone));
    Step(16);
    Step(100);
    a.Destroy();
    hb.Kill();
    // Read after Kill, to show that a killed tween stays where it was instead of jumping to its
    // end value.
    const float stopped = Alpha(b);
    Step(100);
    // One more frame, because a waiter resumes in the frame after its tween has ended.
    Step(16);
    EXPECT_FALSE(ha.IsPlaying());
    EXPECT_TRUE(aDone);  // its waiter is not left hanging
    EXPECT_FLOAT_EQ(Alpha(b), stopped);
    EXPECT_EQ(tree.Tweens().Count(), 0u);
}

// A game clock that stands still while real time goes on (the game is paused).
class PausedGameClock final : public IClock {
public:
    int64_t GameTimeUs() const override { return 0; }
    int64_t RealTimeUs() const override { return real; }
    int64_t real = 0;
};

TEST(TweenTimeTest, TweensRunOnRealTimeWhileTheGameClockStandsStill) {
    PausedGameClock clock;
    Scheduler scheduler(clock);
    DependencyContainer::Instance().Reset();
    DependencyContainer::Instance().Register<Scheduler>(scheduler);
    {
        // The block destroys the tree while its scheduler is still registered; the container is
        // reset afterwards.
        ViewTree tree(scheduler);
        View& v = tree.Root().CreateChild("V");
        tree.Tweens().Play(tween::Scale(v, 2.0f, 0.2f));
        tree.RunFrame();
        // 100,000 microseconds is half of the 0.2 s tween, so the scale goes from 1 to 1.5.
        clock.real += 100'000;
        tree.RunFrame();
        EXPECT_NEAR(v.Scale().x, 1.5f, 1e-4);
        EXPECT_FLOAT_EQ(tree.DeltaTime(), 0);
        EXPECT_FLOAT_EQ(tree.UnscaledDeltaTime(), 0.1f);
    }
    DependencyContainer::Instance().Reset();
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::OutQuad}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
        EXPECT_FLOAT_EQ(Evaluate(e, 2), 1);  // clamped
    }
    // 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
}

}  // namespace
}  // namespace larkspur::testing
