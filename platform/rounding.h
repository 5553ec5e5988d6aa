// Rounding of reals: to the nearest integer, halves to the even neighbour
// (6.5 gives 6, 7.5 gives 8).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/errors.h"

namespace plicorama {

// The nearest integral value as a real, halves to even.
// Relies on the default rounding mode (to nearest, ties to even), which the
// program never changes.
inline long double RoundHalfEven(long double x) { return std::nearbyintl(x); }

// RoundHalfEven into a 32-bit integer; throws RangeError when the result does
// not fit (or x is not a number).
inline int32_t RoundToInt(long double x) {
  const long double r = RoundHalfEven(x);
  if (!(r >= static_cast<long double>(INT32_MIN) && r <= static_cast<long double>(INT32_MAX)))
    throw RangeError("Cannot round " + std::to_string(static_cast<double>(x)) + " to an integer");
  return static_cast<int32_t>(r);
}

// Truncation toward zero into a 32-bit integer, with the same range check.
inline int32_t TruncToInt(long double x) {
  const long double r = std::trunc(x);
  if (!(r >= static_cast<long double>(INT32_MIN) && r <= static_cast<long double>(INT32_MAX)))
    throw RangeError("Cannot truncate " + std::to_string(static_cast<double>(x)) + " to an integer");
  return static_cast<int32_t>(r);
}

}  // namespace plicorama
