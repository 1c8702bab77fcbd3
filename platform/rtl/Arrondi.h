#pragma once
// The run time's rounding directions.

#include "platform/rtl/InfosTypes.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

enum TRoundingMode : uint8_t { rmNearest, rmDown, rmUp, rmTruncate };
KT_INFOS_ENUMERATION(TRoundingMode, rmNearest, rmDown, rmUp, rmTruncate)

// The system's MulDiv: A × B / C computed in 64 bits, rounded half away from zero; -1 when C
// is 0.
inline int32_t MulDiv(int32_t A, int32_t B, int32_t C) {
    if (C == 0) return -1;
    const int64_t p = static_cast<int64_t>(A) * B;
    const int64_t q = C;
    const int64_t r = (std::llabs(p) + std::llabs(q) / 2) / std::llabs(q);
    return static_cast<int32_t>(((p < 0) != (q < 0)) ? -r : r);
}

// The run time's Round: the nearest integer, halves to even (2.5 gives 2, 3.5 gives 4), under
// the default floating-point rounding mode.
inline int32_t Round(double AValeur) {
    return static_cast<int32_t>(std::nearbyint(AValeur));
}
