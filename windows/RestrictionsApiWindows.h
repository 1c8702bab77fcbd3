#pragma once
// Restrictions of the platform's API that the system's code works around. This platform
// has none of them by default; they can be set to exercise the fallback paths.

#include <cstdint>

struct TypeRestrictionsApiWindows {
    // No CNG pseudo-handles: real providers are opened in their place.
    bool SansSupportPseudoHandlesBCrypt = false;
    // No single-call BCryptHash: create, hash and finish instead.
    bool SansBCryptHash = false;
    // No DPAPI master key (domain-controller checks are skipped).
    bool SansMasterkeyDPAPI = false;
};

namespace RestrictionsApiWindows {

// The restrictions in force (a copy: they may be changed by another thread).
TypeRestrictionsApiWindows Restrictions();
void DefinirRestrictions(const TypeRestrictionsApiWindows& ARestrictions);

} // namespace RestrictionsApiWindows
