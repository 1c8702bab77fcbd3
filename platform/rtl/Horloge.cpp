#include "platform/rtl/Horloge.h"

#include <time.h>

namespace plateforme {
uint64_t TickCountMs() noexcept {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
}
} // namespace plateforme
