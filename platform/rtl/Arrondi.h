#pragma once
// The run time's rounding directions.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TRoundingMode : uint8_t { rmNearest, rmDown, rmUp, rmTruncate };
KT_INFOS_ENUMERATION(TRoundingMode, rmNearest, rmDown, rmUp, rmTruncate)
