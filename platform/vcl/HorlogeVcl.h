#pragma once
// The clock that the class library's timers read: the monotonic millisecond clock, unless a
// test drives it. While it is driven, no Qt timer wakes the loop for the window timers: the
// test advances the clock and takes the messages itself (tests/support/HorlogeEssai.h).

#include <cstdint>

namespace plateforme {

uint64_t HorlogeVclMs() noexcept;

// From now on the clock reads AMs until moved again; main thread.
void PiloterHorlogeVcl(uint64_t AMs) noexcept;
// Back to the monotonic clock.
void LibererHorlogeVcl() noexcept;
bool HorlogeVclPilotee() noexcept;

} // namespace plateforme
