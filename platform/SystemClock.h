// The wall clock for a normal run: both game and real time follow the steady clock.
#pragma once

#include <chrono>

#include "core/async/IClock.h"

namespace larkspur {

class SystemClock final : public IClock {
public:
    int64_t GameTimeUs() const override { return Elapsed(); }
    int64_t RealTimeUs() const override { return Elapsed(); }

private:
    int64_t Elapsed() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
            .count();
    }
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace larkspur
