/*
 * Checks the queue that carries work from other threads to the main thread, and the coroutine
 * helpers built on it. Work is posted from any thread and runs when the main thread drains the
 * queue. Here the thread of the test makes the object and plays the main thread, while short-lived
 * threads stand in for SDK callbacks. They are joined before the results are checked, so the
 * outcome does not depend on timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/async/TaskScope.h"
#include "services/MainThread.h"
#include "tests/services/ServicesWorld.h"

namespace larkspur::testing {
namespace {

TEST(MainThreadTest, PostsFromOtherThreadsRunOnTheMainThreadInOrder) {
    MainThread main;
    std::vector<int> ran;
    std::vector<std::thread::id> ranOn;
    std::thread poster([&] {
        // The handlers touch both vectors without a lock, which works because they run inside
        // Drain() on this thread and not where they are posted.
        for (int i = 0; i < 100; ++i)
            main.Post([&, i] {
                ran.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    poster.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until the frame loop drains";
    // Drain() returns the number of handlers it ran.
    EXPECT_EQ(main.Drain(), 100u);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadTest, APostMadeWhileDrainingWaitsForTheNextDrain) {
    MainThread main;
    int second = 0;
    main.Post([&] { main.Post([&] { ++second; }); });
    // A drain runs what was queued when it began and no more. A handler that keeps posting itself
    // therefore cannot hold up the frame for ever.
    EXPECT_EQ(main.Drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(main.HasPending());
    main.Drain();
    EXPECT_EQ(second, 1);
}

TEST(MainThreadTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    MainThread main;
    LogCapture log;
    bool after = false;
    // The exception must not leave Drain(), or the handler behind it would be lost for this frame.
    main.Post([] { throw std::runtime_error("handler broke"); });
    main.Post([&] { after = true; });
    main.Drain();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("error: a main-thread handler failed: handler broke"));
}

TEST(MainThreadTest, DrainingOffTheMainThreadIsRefused) {
    MainThread main;
    std::atomic<bool> refused{false};
    std::thread other([&] {
        try {
            main.Drain();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

TEST(MainThreadTest, TheWakeHandlerHearsEveryPost) {
    MainThread main;
    std::atomic<int> wakes{0};
    main.SetWakeHandler([&] { ++wakes; });
    std::thread poster([&] { main.Post([] {}); });
    poster.join();
    // The post is already waiting, so even a timeout of zero gives true. The handler has been
    // called by now although nothing was drained.
    EXPECT_TRUE(main.WaitForPost(std::chrono::milliseconds(0)));
    EXPECT_EQ(wakes.load(), 1);
}

// Resumes the awaiting coroutine on a thread of its own, as an SDK callback would.
struct ResumeOnOtherThread {
    // Belongs to the caller, who has to join it: destroying a std::thread that is still joinable
    // ends the process.
    std::thread& thread;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        thread = std::thread([h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};

TEST(MainThreadTest, SwitchBringsACoroutineBackToTheMainThread) {
    TestWorld world;
    MainThread main;
    std::thread other;
    std::atomic<bool> onOther{false};
    std::thread::id endedOn;
    bool done = false;
    // The lambda captures nothing and takes all it needs as parameters. Parameters are kept in the
    // coroutine frame, while captures would live in the lambda object and be gone if that died
    // before the coroutine ended.
    auto sequence = [](MainThread& m, std::thread& t, std::atomic<bool>& wasOther, std::thread::id& ended,
                       bool& finished) -> Task<void> {
        co_await ResumeOnOtherThread{t};
        wasOther = !m.IsMainThread();
        co_await m.Switch();
        ended = std::this_thread::get_id();
        finished = true;
    };
    TaskScope scope;
    scope.Spawn(sequence(main, other, onOther, endedOn, done));
    // Blocks until the coroutine, now on the other thread, has posted its way back. The ten
    // seconds only keep a broken Switch() from hanging the test.
    ASSERT_TRUE(main.WaitForPost(std::chrono::seconds(10)));
    other.join();
    EXPECT_TRUE(onOther);
    EXPECT_FALSE(done);
    main.Drain();
    world.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(endedOn, std::this_thread::get_id());
}

TEST(MainThreadTest, SwitchOnTheMainThreadGoesOnAtOnce) {
    TestWorld world;
    MainThread main;
    bool done = false;
    TaskScope scope;
    scope.Spawn([](MainThread& m, bool& d) -> Task<void> {
        co_await m.Switch();
        d = true;
    }(main, done));
    // No drain and no frame has run: on the main thread Switch() does not suspend for the queue,
    // and the coroutine finishes within Spawn().
    EXPECT_TRUE(done);
    EXPECT_FALSE(main.HasPending());
}

TEST(MainThreadTest, ACallbackFromAnotherThreadCompletesItsSourceOnTheMainThread) {
    TestWorld world;
    MainThread main;
    CompletionSource<int> source;
    std::optional<int> got;
    TaskScope scope;
    // The coroutine waits on a copy of the source while the callback completes the original, so
    // copies have to share one result.
    scope.Spawn([](CompletionSource<int> s, std::optional<int>& out) -> Task<void> { out = co_await s.WaitAsync(); }(
                                                                         source, got));
    auto callback = main.CompleteOnMainThread(source);
    std::thread sdk([&] { callback(7); });
    sdk.join();
    // The callback has returned, but it only posted the completion; the source stays open until
    // the drain.
    EXPECT_FALSE(source.IsCompleted());
    main.Drain();
    world.Frame();
    EXPECT_EQ(got, 7);
}

}  // namespace
}  // namespace larkspur::testing
