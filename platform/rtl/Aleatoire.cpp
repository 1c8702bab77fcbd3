#include "platform/rtl/Aleatoire.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace plateforme {

void RemplirAleatoire(void* ATampon, size_t ATaille) {
    auto* p = static_cast<uint8_t*>(ATampon);
    while (ATaille > 0) {
        const ssize_t n = getrandom(p, ATaille, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            EOSError e(SysErrorMessage(MemoriserErrno()));
            e.ErrorCode = GetLastError();
            throw e;
        }
        p += n;
        ATaille -= static_cast<size_t>(n);
    }
}

uint32_t TirageUniforme(uint32_t ABorne) {
    if (ABorne <= 1) return 0;
    // Values at or above the largest multiple of the bound would favour the small results.
    const uint32_t rejet = static_cast<uint32_t>((uint64_t{1} << 32) % ABorne);
    for (;;) {
        uint32_t v;
        RemplirAleatoire(&v, sizeof v);
        if (v >= rejet) return v % ABorne;
    }
}

TGUID NouveauGuid() {
    uint8_t octets[16];
    RemplirAleatoire(octets, sizeof octets);
    TGUID g;
    std::memcpy(&g, octets, sizeof g);
    g.D3 = static_cast<uint16_t>((g.D3 & 0x0FFF) | 0x4000);
    g.D4[0] = static_cast<uint8_t>((g.D4[0] & 0x3F) | 0x80);
    return g;
}

} // namespace plateforme
