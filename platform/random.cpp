/*
 * Both kinds of draw step one shared, unlocked seed.
 */
#include "platform/random.h"

namespace plicorama {

uint32_t RandSeed = 0;

namespace {
uint32_t NextSeed() {
  RandSeed = RandSeed * 134775813u + 1u;  // unsigned: wraps mod 2^32
  return RandSeed;
}
}  // namespace

int32_t Random(int32_t n) {
  // Drawn before the check, so n <= 0 still advances the sequence.
  const uint64_t seed = NextSeed();
  if (n <= 0) return 0;
  return static_cast<int32_t>((seed * static_cast<uint64_t>(n)) >> 32);
}

double RandomReal() { return static_cast<double>(NextSeed()) / 4294967296.0; }

}  // namespace plicorama
