#pragma once
// Monotonic millisecond clock that keeps counting while the machine sleeps and never
// jumps with the wall clock; and the wall clock itself, counted as the system counts it.
// Above them, the clock that timers and deadlines read: the monotonic one, unless a test
// drives it (tests/support/HorlogeEssai.h). While it is driven, no Qt timer wakes the loop
// for the window timers: the test advances the clock and takes the messages itself.

#include <cstdint>

namespace plateforme {
uint64_t TickCountMs() noexcept;
// The wall clock (UTC) in milliseconds since 1601-01-01 00:00:00, truncated toward zero.
int64_t HeureSystemeMs() noexcept;

// TickCountMs, or the instant a test set.
uint64_t HorlogeMs() noexcept;
// From now on the clock reads AMs until moved again; main thread.
void PiloterHorloge(uint64_t AMs) noexcept;
// Back to the monotonic clock.
void LibererHorloge() noexcept;
bool HorlogePilotee() noexcept;
} // namespace plateforme
