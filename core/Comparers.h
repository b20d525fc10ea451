// Equality comparers for enum-keyed tables: equal by number, hashed by number.
#pragma once

#include <cstddef>

#include "core/Enums.h"

namespace larkspur {

template <typename E>
struct EnumComparer {
    static const EnumComparer& Instance() {
        static const EnumComparer instance;
        return instance;
    }
    bool Equals(E x, E y) const { return ToInt(x) == ToInt(y); }
    int32_t GetHashCode(E v) const { return ToInt(v); }

    // So the comparer can serve as both hash and equality of a standard container.
    size_t operator()(E v) const { return static_cast<size_t>(static_cast<uint32_t>(GetHashCode(v))); }
    bool operator()(E x, E y) const { return Equals(x, y); }
};

using StateComparer = EnumComparer<State>;
using StateImageComparer = EnumComparer<StateImage>;

}  // namespace larkspur
