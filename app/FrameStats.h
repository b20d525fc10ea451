// How the frame loop spends its time, for the benchmark script: frames run, frames drawn, and
// the time the drawn ones took (running the frame and drawing it), since the last look.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace larkspur {

class FrameStats {
public:
    void Frame(std::chrono::nanoseconds work, bool drew);
    // {"frames", "repaints", "frame_ms": {"mean", "p50", "p95", "p99", "max"} of the drawn frames};
    // starts anew.
    nlohmann::json Take();
    uint64_t TotalFrames() const { return totalFrames_; }
    uint64_t TotalRepaints() const { return totalRepaints_; }

private:
    uint64_t frames_ = 0;
    uint64_t totalFrames_ = 0, totalRepaints_ = 0;
    std::vector<double> drawnMs_;
};

}  // namespace larkspur
