// The 249 prime knots with 3 to 10 crossings, in the order of the classical
// knot tables, as compiled-in data.
#pragma once

#include <cstdint>

namespace plicorama {

struct TBuiltInKnot {
  const char* Name;
  const char* AltName;
  const char* Braid;
  const char* DTCode;
  int32_t Crossings;
  int32_t Genus;
};

inline constexpr int kBuiltInKnotCount = 249;
extern const TBuiltInKnot BuiltInKnots[kBuiltInKnotCount];

}  // namespace plicorama
