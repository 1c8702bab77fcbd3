/*
 * Holds the three restriction flags as bits of one atomic byte, so that a reader gets a set that
 * was stored in one go, never a mix of two calls.
 */
#include "windows/RestrictionsApiWindows.h"

#include <atomic>

namespace RestrictionsApiWindows {

namespace {
constexpr uint8_t kPseudoHandles = 1;
constexpr uint8_t kBCryptHash = 2;
constexpr uint8_t kMasterkey = 4;
std::atomic<uint8_t> gRestrictions{0};
} // namespace

TypeRestrictionsApiWindows Restrictions() {
    const uint8_t r = gRestrictions.load(std::memory_order_acquire);
    TypeRestrictionsApiWindows resultat;
    resultat.SansSupportPseudoHandlesBCrypt = (r & kPseudoHandles) != 0;
    resultat.SansBCryptHash = (r & kBCryptHash) != 0;
    resultat.SansMasterkeyDPAPI = (r & kMasterkey) != 0;
    return resultat;
}

// Replaces the whole set: a flag left false clears that restriction. Pseudo-handles and master key
// together store 1 | 4 = 5, which Restrictions splits again.
void DefinirRestrictions(const TypeRestrictionsApiWindows& ARestrictions) {
    gRestrictions.store(
        static_cast<uint8_t>((ARestrictions.SansSupportPseudoHandlesBCrypt ? kPseudoHandles : 0) |
                             (ARestrictions.SansBCryptHash ? kBCryptHash : 0) |
                             (ARestrictions.SansMasterkeyDPAPI ? kMasterkey : 0)),
        std::memory_order_release);
}

} // namespace RestrictionsApiWindows
