// Milliseconds since an arbitrary start, wrapping at 2^32 like a tick
// counter. Take differences of two counts with TicksBetween: unsigned
// arithmetic keeps them right across the wrap.
#pragma once

#include <cstdint>
#include <functional>

namespace plicorama {

// The current count of the clock in use (the steady clock unless replaced).
uint32_t GetTickCount();

// Milliseconds from Earlier to Later, modulo 2^32.
inline uint32_t TicksBetween(uint32_t Earlier, uint32_t Later) { return Later - Earlier; }

// Replaces the clock that GetTickCount reads, so that tests can step time by
// hand; an empty function goes back to the steady clock.
using TTickSource = std::function<uint32_t()>;
void SetTickSource(TTickSource Source);

}  // namespace plicorama
