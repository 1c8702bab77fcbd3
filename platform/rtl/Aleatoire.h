#pragma once
// The system's cryptographically secure random source (the kernel's, through getrandom),
// uniform draws from it and new GUIDs.

#include "platform/rtl/Guid.h"

#include <cstddef>
#include <cstdint>

namespace plateforme {

// Fills the buffer with random bytes; raises EOSError when the source fails.
void RemplirAleatoire(void* ATampon, size_t ATaille);

// A uniform draw in [0, ABorne) without modulo bias; ABorne 0 gives 0.
uint32_t TirageUniforme(uint32_t ABorne);

// A new random GUID (version 4, variant of RFC 4122), as the platform's CreateGUID gives.
TGUID NouveauGuid();

} // namespace plateforme
