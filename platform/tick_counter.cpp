/*
 * Milliseconds from an installed source or, without one, from the steady clock, which never runs
 * backwards.
 */
#include "platform/tick_counter.h"

#include <chrono>
#include <utility>

namespace plicorama {

namespace {
TTickSource& Source() {
  static TTickSource source;
  return source;
}
}  // namespace

uint32_t GetTickCount() {
  if (const TTickSource& source = Source()) return source();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, hence the wrap.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetTickSource(TTickSource NewSource) { Source() = std::move(NewSource); }

}  // namespace plicorama
