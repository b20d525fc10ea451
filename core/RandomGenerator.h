// The game's pseudo-random generator, seeded once at start-up.
#pragma once

#include <cstdint>
#include <random>

namespace larkspur {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed) : engine_(seed) {}
    // A uniform integer in [minInclusive, maxExclusive).
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(engine_);
    }
    double Next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace larkspur
