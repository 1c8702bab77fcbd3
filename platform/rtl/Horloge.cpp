#include "platform/rtl/Horloge.h"

#include <time.h>

namespace plateforme {
uint64_t TickCountMs() noexcept {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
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
} // namespace plateforme
