// Integer arithmetic that throws OverflowError instead of overflowing.
// Use it wherever input or settings drive the operands.
#pragma once

#include <concepts>
#include <limits>
#include <utility>

#include "platform/errors.h"

namespace plicorama {

template <std::integral T>
T CheckedAdd(T a, T b) {
  T r;
  if (__builtin_add_overflow(a, b, &r)) throw OverflowError();
  return r;
}

template <std::integral T>
T CheckedSub(T a, T b) {
  T r;
  if (__builtin_sub_overflow(a, b, &r)) throw OverflowError();
  return r;
}

template <std::integral T>
T CheckedMul(T a, T b) {
  T r;
  if (__builtin_mul_overflow(a, b, &r)) throw OverflowError();
  return r;
}

template <std::integral T>
T CheckedNeg(T a) {
  return CheckedSub(T{0}, a);
}

// Converts between integer types; throws when the value does not fit.
template <std::integral To, std::integral From>
To CheckedCast(From v) {
  if (!std::in_range<To>(v)) throw OverflowError();
  return static_cast<To>(v);
}

}  // namespace plicorama
