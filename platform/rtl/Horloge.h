#pragma once
// Monotonic millisecond clock that keeps counting while the machine sleeps and never
// jumps with the wall clock; and the wall clock itself, counted as the system counts it.

#include <cstdint>

namespace plateforme {
uint64_t TickCountMs() noexcept;
// The wall clock (UTC) in milliseconds since 1601-01-01 00:00:00, truncated toward zero.
int64_t HeureSystemeMs() noexcept;
} // namespace plateforme
