/*
 * Checks frame statistics on known durations: times count just for drawn frames, each Take covers
 * what came since the last one, and the repaint total runs on across them.
 */
#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace larkspur {
namespace {

using namespace std::chrono_literals;

TEST(FrameStatsTest, PercentilesAreOfTheDrawnFramesAndEachLookStartsAnew) {
    FrameStats stats;
    // Drawn frames of 1 to 100 ms, shuffled among frames that drew nothing and took longer.
    for (int i = 100; i >= 1; --i) {
        stats.Frame(std::chrono::milliseconds(i), true);
        stats.Frame(500ms, false);
    }
    const auto first = stats.Take();
    EXPECT_EQ(first["frames"], 200);
    EXPECT_EQ(first["repaints"], 100);
    // The expected percentiles match sorted values counted from 0: index 50 holds 51, index 95
    // holds 96 and index 99 holds 100. The mean is 5050 / 100 = 50.5.
    const struct {
        const char* name;
        double ms;
    } expected[] = {{"mean", 50.5}, {"p50", 51}, {"p95", 96}, {"p99", 100}, {"max", 100}};
    for (const auto& e : expected) EXPECT_DOUBLE_EQ(first["frame_ms"][e.name].get<double>(), e.ms) << e.name;

    stats.Frame(3ms, false);
    const auto second = stats.Take();
    EXPECT_EQ(second["frames"], 1);
    EXPECT_EQ(second["repaints"], 0);
    EXPECT_TRUE(second["frame_ms"]["p99"].is_null()) << "nothing drawn, nothing to tell";
    EXPECT_EQ(stats.TotalRepaints(), 100u);
}

}  // namespace
}  // namespace larkspur
