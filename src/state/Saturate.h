// Arithmetic on saved values: done in 64 bits and brought back into a range instead of
// overflowing, since saves and scripts may hold any 32-bit value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t ClampTo(int64_t Value, int32_t Low, int32_t High) { return int32_t(std::clamp<int64_t>(Value, Low, High)); }

inline int32_t Saturated(int64_t Value) {
  return ClampTo(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}
