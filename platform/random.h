// The program's pseudo-random generator: a linear congruential generator
// whose seed starts at 0; each draw sets seed := seed * 134775813 + 1 (mod 2^32).
#pragma once

#include <cstdint>

namespace plicorama {

// The generator's state; 0 when the program starts.
extern uint32_t RandSeed;

// A number in 0..n-1: the new seed times n, divided by 2^32. n <= 0 gives 0.
int32_t Random(int32_t n);

// A real in [0, 1): the new seed divided by 2^32.
double RandomReal();

}  // namespace plicorama
