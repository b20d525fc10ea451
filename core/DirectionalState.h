// A tap target: the scene it leads to, the facing in which it exists, and an index that tells
// several targets of one scene apart. (None, None, 0) means "no target".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/Enums.h"

namespace larkspur {

struct DirectionalState {
    larkspur::Direction Direction = Direction::None;
    larkspur::State State = State::None;
    int32_t Index = 0;

    constexpr DirectionalState() = default;
    constexpr DirectionalState(larkspur::Direction direction, larkspur::State state, int32_t index = 0)
        : Direction(direction), State(state), Index(index) {}
    constexpr DirectionalState(larkspur::State state, larkspur::Direction direction, int32_t index = 0)
        : Direction(direction), State(state), Index(index) {}

    constexpr bool IsNone() const { return *this == DirectionalState{}; }
    constexpr int32_t GetHashCode() const { return ToInt(Direction) ^ ToInt(State) ^ Index; }

    friend constexpr bool operator==(const DirectionalState&, const DirectionalState&) = default;
};

}  // namespace larkspur

template <>
struct std::hash<larkspur::DirectionalState> {
    size_t operator()(const larkspur::DirectionalState& d) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(d.GetHashCode()));
    }
};
