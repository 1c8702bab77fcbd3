#pragma once
// The run time's plane types: points, sizes and rectangles in integer pixels, the right
// and bottom edges excluded.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};
KT_INFOS_RECORD(TPoint, KT_AUCUN_ATTRIBUT, KT_CHAMP(X), KT_CHAMP(Y))

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

    friend bool operator==(const TRect&, const TRect&) = default;
};
KT_INFOS_RECORD(TRect, KT_AUCUN_ATTRIBUT, KT_CHAMP(Left), KT_CHAMP(Top), KT_CHAMP(Right),
                KT_CHAMP(Bottom))
