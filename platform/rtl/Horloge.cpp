/*
 * Reads the system's clocks in milliseconds and can put a chosen instant in place of the monotonic
 * one. A flag switched by PiloterHorloge and LibererHorloge decides what HorlogeMs returns;
 * TickCountMs and HeureSystemeMs ignore it.
 */
#include "platform/rtl/Horloge.h"

#include <atomic>
#include <time.h>

namespace {

// Posting threads stamp their messages with the clock: atomics, not a lock.
std::atomic<bool> gPilotee{false};
std::atomic<uint64_t> gInstantPilote{0};

} // namespace

namespace plateforme {
uint64_t TickCountMs() noexcept {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    // 12 s and 345678901 ns give 12000 + 345 = 12345.
    return static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
}

int64_t HeureSystemeMs() noexcept {
    // Seconds from 1601-01-01 to 1970-01-01.
    constexpr int64_t kEcart1601A1970 = 11644473600LL;
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    const int64_t ms = static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    return ms + kEcart1601A1970 * 1000;
}

uint64_t HorlogeMs() noexcept {
    if (gPilotee.load(std::memory_order_acquire))
        return gInstantPilote.load(std::memory_order_acquire);
    return TickCountMs();
}

void PiloterHorloge(uint64_t AMs) noexcept {
    // The instant goes first: a reader whose acquire load sees the flag set then also sees this
    // instant, not an older one.
    gInstantPilote.store(AMs, std::memory_order_release);
    gPilotee.store(true, std::memory_order_release);
}

void LibererHorloge() noexcept {
    gPilotee.store(false, std::memory_order_release);
}

bool HorlogePilotee() noexcept {
    return gPilotee.load(std::memory_order_acquire);
}
} // namespace plateforme
