#pragma once
// One clock for every delay, deadline and time-out: milliseconds since start-up, 64-bit,
// never wraps, never jumps with the wall clock.

#include <cstdint>

namespace KtTickCount {

uint64_t TickCount() noexcept;

constexpr uint32_t INFINITE = 0xFFFFFFFFu;

// The time-out to pass to a system wait: a positive delay as its low 32 bits, zero or a
// negative delay as no limit.
constexpr uint32_t DelaiVersTimeout(int64_t delai) noexcept {
    return delai > 0 ? static_cast<uint32_t>(delai) : INFINITE;
}

} // namespace KtTickCount
