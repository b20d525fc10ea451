// The game's two clocks. Game time drives the story's waits; real time drives what must not
// depend on the game (advert intervals, the video countdown). Both in microseconds.
#pragma once

#include <cstdint>

namespace larkspur {

class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t GameTimeUs() const = 0;
    virtual int64_t RealTimeUs() const = 0;
};

// A clock that only moves when told to: tests and the --fast mode step it frame by frame,
// so every wait keeps its length and order however fast the machine runs.
class VirtualClock final : public IClock {
public:
    static constexpr int64_t kFrameUs = 16'667;  // one 60 Hz frame, rounded up

    int64_t GameTimeUs() const override { return nowUs_; }
    int64_t RealTimeUs() const override { return nowUs_; }
    void Advance(int64_t us) { nowUs_ += us; }
    void AdvanceMs(int64_t ms) { nowUs_ += ms * 1000; }

private:
    int64_t nowUs_ = 0;
};

}  // namespace larkspur
