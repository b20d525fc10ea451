// The system saying the app leaves: the saved game is committed on the main thread, at once when
// asked there, else by the main loop's next turn while the asking thread waits for it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/LeavingGuard.h"

namespace larkspur::testing {
namespace {

TEST(LeavingGuardTest, OnTheMainThreadItSavesAtOnceWithoutWakingTheLoop) {
    int saves = 0, wakes = 0;
    LeavingGuard guard([&] { ++saves; }, [&] { ++wakes; });
    guard.OnLeaving();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(wakes, 0);
    guard.Serve();
    EXPECT_EQ(saves, 1) << "nothing was asked from another thread";
}

TEST(LeavingGuardTest, FromAnotherThreadTheMainLoopSavesAndTheAskerWaitsForIt) {
    const std::thread::id mainThread = std::this_thread::get_id();
    int saves = 0;
    std::thread::id savedOn;
    std::atomic<bool> woken{false}, returned{false};
    LeavingGuard guard(
        [&] {
            ++saves;
            savedOn = std::this_thread::get_id();
        },
        [&] { woken = true; });

    std::thread lifecycle([&] {
        guard.OnLeaving();
        returned = true;
    });
    while (!woken) std::this_thread::yield();
    EXPECT_FALSE(returned) << "it waits for the main thread's commit";
    guard.Serve();
    lifecycle.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(savedOn, mainThread);

    guard.Serve();
    EXPECT_EQ(saves, 1) << "one commit per request";
}

}  // namespace
}  // namespace larkspur::testing
