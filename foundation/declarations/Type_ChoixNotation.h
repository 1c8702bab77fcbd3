#pragma once
// Which marks a grade computation takes into account.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeChoixNotation : uint8_t {
    TousLesDevoirs,
    AnneeComplete,
    NotationParDefaut,
    EntreDates,
    ParPeriode,
};
KT_INFOS_ENUMERATION(TypeChoixNotation, TousLesDevoirs, AnneeComplete, NotationParDefaut,
                     EntreDates, ParPeriode)
