/*
 * Counts every frame but times only the drawn ones; Take reports the figures since the previous
 * Take, while the totals run on.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <numeric>

namespace larkspur {

void FrameStats::Frame(std::chrono::nanoseconds work, bool drew) {
    ++frames_;
    ++totalFrames_;
    if (!drew) return;
    ++totalRepaints_;
    drawnMs_.push_back(std::chrono::duration<double, std::milli>(work).count());
}

nlohmann::json FrameStats::Take() {
    nlohmann::json out{{"frames", frames_}, {"repaints", drawnMs_.size()}};
    nlohmann::json ms{{"mean", nullptr}, {"p50", nullptr}, {"p95", nullptr}, {"p99", nullptr}, {"max", nullptr}};
    if (!drawnMs_.empty()) {
        std::vector<double> sorted = drawnMs_;
        std::sort(sorted.begin(), sorted.end());
        // The index size * p / 100 is rounded down and held to the last entry: of 10 samples p95
        // reads index 9, of 4 samples p50 reads index 2.
        const auto percentile = [&sorted](size_t p) { return sorted[std::min(sorted.size() - 1, sorted.size() * p / 100)]; };
        ms["mean"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
        ms["p50"] = percentile(50);
        ms["p95"] = percentile(95);
        ms["p99"] = percentile(99);
        ms["max"] = sorted.back();
    }
    out["frame_ms"] = ms;
    frames_ = 0;
    drawnMs_.clear();
    return out;
}

}  // namespace larkspur
