#pragma once
// The text of a number as decimal, letters (A, B, ... Z, AA, ...) or Roman numerals: the
// numbering of ordered list items.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeNumerotation : uint8_t { n123, nABC, NRoman };
KT_INFOS_ENUMERATION(TypeNumerotation, n123, nABC, NRoman)

class TNumerotation {
public:
    TNumerotation() = delete;

    // n123: the decimal. nABC: bijective base 26 (1 A, 26 Z, 27 AA) of the value taken on
    // 16 bits unsigned; empty when that is 0. NRoman: hundreds, tens and units only (a
    // hundreds count above 9 writes nothing, so 1234 gives XXXIV); empty for 0 and below.
    static String IntToTypeNumerotation(int32_t AValue, TypeNumerotation AFormat);
};
