/*
 * Drives the coroutine layer on a virtual clock, so waits of many seconds take no real time and
 * resume on predictable frames. Most tests spawn a coroutine, which runs at once up to its first
 * real suspension, then step frames and look at what it wrote through reference parameters. Timed
 * waits find their scheduler through the process-wide DependencyContainer, so a scheduler must be
 * registered before they are awaited and the container emptied afterwards. The cases go from plain
 * awaiting through timers and completion sources to cancellation, failure logging and the
 * scheduler's answers about pending work.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/DependencyContainer.h"
#include "core/Logger.h"
#include "core/async/CompletionSource.h"
#include "core/async/Scheduler.h"
#include "core/async/TaskScope.h"

namespace larkspur {
namespace {

// Member order matters: the scheduler keeps using the clock it is built on, so the clock is
// declared first and destroyed last. The constructor body may register the scheduler because both
// members exist by then.
class AsyncTest : public ::testing::Test {
protected:
    AsyncTest() {
        DependencyContainer::Instance().Reset();
        DependencyContainer::Instance().Register<Scheduler>(scheduler);
    }
    ~AsyncTest() override {
        // Pending coroutines are cancelled while clock and scheduler still exist, and the
        // container is emptied so that the next test cannot resolve a scheduler that has been
        // destroyed.
        scheduler.Detached().CancelAll();
        DependencyContainer::Instance().Reset();
    }
    // One 60 Hz frame on the virtual clock.
    void Frame() {
        // The clock moves before the frame runs, so a wait whose time falls within this step is
        // already due when the scheduler looks.
        clock.Advance(VirtualClock::kFrameUs);
        scheduler.RunFrame();
    }
    int64_t NowMs() const { return clock.GameTimeUs() / 1000; }

    VirtualClock clock;
    Scheduler scheduler{clock};
};

Task<int> Answer() { co_return 42; }
Task<int> AddOne(Task<int> inner) { co_return (co_await std::move(inner)) + 1; }
Task<void> Fail() {
    throw std::runtime_error("boom");
    // Never reached, but a function is a coroutine only if its body contains a co_ keyword.
    // Without this line the exception would leave the call itself instead of being kept in the
    // task until co_await.
    co_return;
}

TEST_F(AsyncTest, TaskIsLazyAndPassesValuesAndExceptionsToItsAwaiter) {
    bool started = false;
    // State comes in as parameters, not captures: a coroutine frame keeps its parameters, while
    // captures live in the lambda object, which here is gone after this statement.
    auto lazy = [](bool& flag) -> Task<void> {
        flag = true;
        co_return;
    }(started);
    EXPECT_FALSE(started);

    int result = 0;
    std::string error;
    auto body = [](int& out, std::string& err) -> Task<void> {
        out = co_await AddOne(Answer());
        try {
            co_await Fail();
        } catch (const std::runtime_error& e) {
            err = e.what();
        }
    };
    // None of these awaits needs the scheduler, so the whole body finishes inside Spawn and the
    // results can be checked without a frame: 42 from Answer, plus 1, is 43.
    scheduler.Detached().Spawn(body(result, error));
    EXPECT_EQ(result, 43);
    EXPECT_EQ(error, "boom");
}

TEST_F(AsyncTest, HundredThousandSynchronousAwaitsDoNotGrowTheStack) {
    long sum = 0;
    auto loop = [](long& total) -> Task<void> {
        // Answer completes without suspending, so each pass resumes the loop directly. If those
        // resumptions nested, the stack would grow with each of the 100,000 passes and overflow.
        for (int i = 0; i < 100'000; ++i) total += co_await Answer();
    };
    scheduler.Detached().Spawn(loop(sum));
    EXPECT_EQ(sum, 42L * 100'000);
}

TEST_F(AsyncTest, DelayResumesOnTheFirstFrameAtOrAfterItsTime) {
    std::vector<int64_t> resumedAt;
    auto seq = [](std::vector<int64_t>& at, VirtualClock& c) -> Task<void> {
        co_await Delay(800);
        at.push_back(c.GameTimeUs());
        co_await Delay(1000);
        at.push_back(c.GameTimeUs());
    };
    scheduler.RunFrame();  // the frame the sequence starts in
    scheduler.Detached().Spawn(seq(resumedAt, clock));
    while (resumedAt.size() < 2) Frame();
    // 800 ms is 47.99 frames of 16.667 ms: frame 48 is the first at or after it, not 47, not 49.
    EXPECT_EQ(resumedAt[0], 48 * VirtualClock::kFrameUs);
    // The second delay counts from the moment the first one resumed, not from the spawn. It needs
    // 60 frames of 16.667 ms, about 1000.02 ms, which lies inside the one-frame window checked
    // here.
    EXPECT_GE(resumedAt[1] - resumedAt[0], 1'000'000);
    EXPECT_LT(resumedAt[1] - resumedAt[0], 1'000'000 + VirtualClock::kFrameUs);
}

TEST_F(AsyncTest, WaitsRunInTheirOrderAndNextFrameWaitsExactlyOneFrame) {
    std::vector<std::string> order;
    // The name is taken by value so that it lives in the coroutine frame; a reference to the
    // temporary string made from "b" would dangle after the first suspension.
    auto waiter = [](std::vector<std::string>& log, int ms, std::string name) -> Task<void> {
        co_await Delay(ms);
        log.push_back(name);
    };
    scheduler.Detached().Spawn(waiter(order, 300, "b"));
    scheduler.Detached().Spawn(waiter(order, 100, "a"));
    // Spawned last with the same due time as "b": equal times resume in the order they were
    // queued, so "c" must follow "b" although "a" overtakes both.
    scheduler.Detached().Spawn(waiter(order, 300, "c"));
    uint64_t frames = 0;
    auto oneFrame = [](uint64_t& n, Scheduler& s) -> Task<void> {
        const auto start = s.FrameCount();
        co_await NextFrame();
        n = s.FrameCount() - start;
    };
    scheduler.Detached().Spawn(oneFrame(frames, scheduler));
    // Thirty frames are about 500 ms, enough for the 300 ms waits.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(frames, 1u);
}

TEST_F(AsyncTest, RealTimeDelayFollowsTheRealClock) {
    struct SplitClock final : IClock {
        int64_t game = 0, real = 0;
        int64_t GameTimeUs() const override { return game; }
        int64_t RealTimeUs() const override { return real; }
    } split;
    Scheduler own(split);
    // Takes the place of the fixture's scheduler in the container, so the real-time wait below is
    // queued on the one that reads the split clock.
    DependencyContainer::Instance().Register<Scheduler>(own);
    bool done = false;
    own.Detached().Spawn([](bool& d) -> Task<void> {
        co_await DelayRealtime(5000);
        d = true;
    }(done));
    split.game += 10'000'000;  // game time alone does not end a real-time wait
    own.RunFrame();
    EXPECT_FALSE(done);
    // Exactly 5000 ms of real time: a wait is due at its time, not only after it.
    split.real += 5'000'000;
    own.RunFrame();
    EXPECT_TRUE(done);
    // The expectations above do not stop the test, so a wait could still be pending here. It is
    // dropped while the flag it refers to is alive.
    own.Detached().CancelAll();
}

TEST_F(AsyncTest, CompletionResumesEachWaiterOnceAndNeverInline) {
    CompletionSource<int> source;
    std::vector<int> got;
    auto waiter = [](CompletionSource<int>& s, std::vector<int>& out) -> Task<void> {
        out.push_back(co_await s.WaitAsync());
    };
    scheduler.Detached().Spawn(waiter(source, got));
    EXPECT_TRUE(source.TrySetResult(7));
    EXPECT_TRUE(got.empty()) << "a completion must not resume its waiter inside TrySetResult";
    EXPECT_FALSE(source.TrySetResult(8)) << "only the first result counts";
    Frame();
    // The first frame delivers the result; the second would expose a waiter that was resumed
    // twice.
    Frame();
    EXPECT_EQ(got, std::vector<int>{7});

    // Awaiting a completed source finishes at once with the same value.
    scheduler.Detached().Spawn(waiter(source, got));
    EXPECT_EQ(got, (std::vector<int>{7, 7}));
}

TEST_F(AsyncTest, CompletionCarriesAnException) {
    CompletionSource<> source;
    std::string error;
    scheduler.Detached().Spawn([](CompletionSource<>& s, std::string& err) -> Task<void> {
        try {
            co_await s.WaitAsync();
        } catch (const std::exception& e) {
            err = e.what();
        }
    }(source, error));
    source.TrySetException(std::make_exception_ptr(std::runtime_error("no fill")));
    Frame();
    EXPECT_EQ(error, "no fill");
}

TEST_F(AsyncTest, DestroyingTheScopeEndsItsWaitsAndNothingResumesLater) {
    int resumed = 0;
    // Declared outside the block so that it outlives the scope and can be completed after its
    // waiter has been destroyed.
    CompletionSource<int> source;
    {
        // Holds one coroutine of each kind of wait, a timer, a completion and a next frame,
        // because each must be withdrawn when the scope ends.
        TaskScope scope;
        scope.Spawn([](int& n) -> Task<void> {
            co_await Delay(100);
            ++n;
        }(resumed));
        scope.Spawn([](int& n, CompletionSource<int>& s) -> Task<void> {
            co_await s.WaitAsync();
            ++n;
        }(resumed, source));
        scope.Spawn([](int& n) -> Task<void> {
            co_await NextFrame();
            ++n;
        }(resumed));
        EXPECT_EQ(scope.RunningCount(), 3u);
    }
    source.TrySetResult(1);
    // About 333 ms, well past the 100 ms delay, so a wait left behind would have had its chance to
    // resume.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(scheduler.HasForegroundWork());
}

TEST_F(AsyncTest, DetachedFailuresAreLoggedWithTheirName) {
    std::vector<std::string> errors;
    auto previous = Logger::SetSink([&](Logger::Level level, std::string_view m) {
        if (level == Logger::Level::Error) errors.emplace_back(m);
    });
    scheduler.Detached().Spawn([]() -> Task<void> {
        co_await Delay(10);
        throw std::runtime_error("missing asset Audios/nope");
    }(), "door sequence");
    for (int i = 0; i < 3; ++i) Frame();
    // Put back before the ASSERT, which returns from the test on failure and would leave a sink
    // that refers to the destroyed local vector.
    Logger::SetSink(std::move(previous));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("door sequence"), std::string::npos);
    EXPECT_NE(errors[0].find("missing asset Audios/nope"), std::string::npos);
    EXPECT_EQ(scheduler.Detached().RunningCount(), 0u);
}

TEST_F(AsyncTest, BackgroundWaitsDoNotCountAsWork) {
    scheduler.Detached().Spawn([]() -> Task<void> { co_await Delay(30'000, WaitKind::Background); }());
    EXPECT_FALSE(scheduler.HasForegroundWork());
    // -1 stands for no foreground wait at all. The clock starts at 0, so the due times below equal
    // the delays in microseconds.
    EXPECT_EQ(scheduler.NextForegroundDueUs(), -1);
    // ... but the loop still wakes for them, when they are due and not before.
    EXPECT_EQ(scheduler.NextDueUs(), 30'000'000);
    scheduler.Detached().Spawn([]() -> Task<void> { co_await Delay(500); }());
    EXPECT_TRUE(scheduler.HasForegroundWork());
    EXPECT_EQ(scheduler.NextForegroundDueUs(), 500'000);
    // The earlier of the two waits wins: 500,000 against 30,000,000.
    EXPECT_EQ(scheduler.NextDueUs(), 500'000);
}

TEST_F(AsyncTest, AwaitingWithoutASchedulerIsAClearError) {
    // Undoes the fixture's registration. The local TaskScope needs no scheduler to start a
    // coroutine, so the error comes from awaiting Delay and can be caught inside the body, before
    // Spawn returns.
    DependencyContainer::Instance().Reset();
    std::string error;
    TaskScope scope;
    scope.Spawn([](std::string& err) -> Task<void> {
        try {
            co_await Delay(10);
        } catch (const std::logic_error& e) {
            err = e.what();
        }
    }(error));
    EXPECT_NE(error.find("no Scheduler"), std::string::npos);
}

}  // namespace
}  // namespace larkspur
