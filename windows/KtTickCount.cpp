#include "windows/KtTickCount.h"

#include "platform/rtl/Horloge.h"

namespace KtTickCount {
uint64_t TickCount() noexcept {
    return plateforme::TickCountMs();
}
} // namespace KtTickCount
