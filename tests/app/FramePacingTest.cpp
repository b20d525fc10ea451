#include <gtest/gtest.h>

#include "app/FramePacing.h"

namespace larkspur {
namespace {

PacingInput RealTime() { return PacingInput{}; }
PacingInput Virtual(bool automation) {
    PacingInput in;
    in.virtualClock = true;
    in.automation = automation;
    return in;
}

TEST(FramePacingTest, AStillGameSleepsUntilItsNextWaitAndAtMostASecond) {
    auto in = RealTime();
    EXPECT_EQ(FramePacing::SleepMs(in), FramePacing::kIdleLookMs);
    in.nextWakeUs = 40'200;  // due in 40.2 ms: woken when it is due, not before
    EXPECT_EQ(FramePacing::SleepMs(in), 41);
    in.nextWakeUs = 0;
    EXPECT_EQ(FramePacing::SleepMs(in), 0);
    in.nextWakeUs = 700'000;  // a background wait 0.7 s away: no look in between
    EXPECT_EQ(FramePacing::SleepMs(in), 700);
    in.nextWakeUs = 5'000'000;
    EXPECT_EQ(FramePacing::SleepMs(in), FramePacing::kIdleLookMs);
    EXPECT_EQ(FramePacing::kIdleLookMs, 1000);
    in.screenshotInMs = 30;
    EXPECT_EQ(FramePacing::SleepMs(in), 30);
    in.screenshotInMs = -5;  // overdue
    EXPECT_EQ(FramePacing::SleepMs(in), 0);
}

TEST(FramePacingTest, WhatMovesIsDrawnAtMostSixtyTimesASecond) {
    auto in = RealTime();
    in.busy = true;
    in.nextWakeUs = 1'000'000;
    in.sinceFrameStartUs = 4'000;
    EXPECT_EQ(FramePacing::SleepMs(in), 12);
    in.sinceFrameStartUs = 30'000;  // a slow frame: the next one at once
    EXPECT_EQ(FramePacing::SleepMs(in), 0);
    in = RealTime();
    in.automation = true;
    in.commandWaiting = true;
    EXPECT_EQ(FramePacing::SleepMs(in), 16);
}

TEST(FramePacingTest, TheQuietStartDrawsNothingSoWaitsForNoDisplay) {
    auto in = RealTime();
    in.quietStart = true;
    in.busy = true;
    in.sinceFrameStartUs = 1'000;
    EXPECT_EQ(FramePacing::SleepMs(in), 0);
    in.busy = false;  // nothing to do but a timed wait: it still sleeps until that
    in.nextWakeUs = 250'000;
    EXPECT_EQ(FramePacing::SleepMs(in), 250);
}

TEST(FramePacingTest, TheVirtualClockNeverWaitsButStandsStillWhenNothingMoves) {
    auto in = Virtual(false);
    EXPECT_EQ(FramePacing::SleepMs(in), -1);
    in.busy = true;
    in.sinceFrameStartUs = 0;
    EXPECT_EQ(FramePacing::SleepMs(in), 0);
    in.busy = false;
    in.screenshotInMs = 2000;
    EXPECT_EQ(FramePacing::SleepMs(in), 0);

    // Under automation only a command moves it, however busy the game is.
    in = Virtual(true);
    in.busy = true;
    EXPECT_EQ(FramePacing::SleepMs(in), -1);
    in.commandWaiting = true;
    EXPECT_EQ(FramePacing::SleepMs(in), 0);
}

}  // namespace
}  // namespace larkspur
