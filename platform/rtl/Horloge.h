#pragma once
// Monotonic millisecond clock that keeps counting while the machine sleeps and never
// jumps with the wall clock.

#include <cstdint>

namespace plateforme {
uint64_t TickCountMs() noexcept;
}
