#include "platform/vcl/HorlogeVcl.h"

#include "platform/rtl/Horloge.h"

#include <atomic>

namespace {

// Posting threads stamp their messages with the clock: atomics, not a lock.
std::atomic<bool> gPilotee{false};
std::atomic<uint64_t> gInstantPilote{0};

} // namespace

namespace plateforme {

uint64_t HorlogeVclMs() noexcept {
    if (gPilotee.load(std::memory_order_acquire))
        return gInstantPilote.load(std::memory_order_acquire);
    return TickCountMs();
}

void PiloterHorlogeVcl(uint64_t AMs) noexcept {
    gInstantPilote.store(AMs, std::memory_order_release);
    gPilotee.store(true, std::memory_order_release);
}

void LibererHorlogeVcl() noexcept {
    gPilotee.store(false, std::memory_order_release);
}

bool HorlogeVclPilotee() noexcept {
    return gPilotee.load(std::memory_order_acquire);
}

} // namespace plateforme
