// The one conversion of a computed value to an integer: nearest, halves to even.
#pragma once

#include <cmath>
#include <cstdint>

namespace numeric {

inline int64_t RoundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

}  // namespace numeric
