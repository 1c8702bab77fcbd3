#pragma once
// The local authority an establishment belongs to, for its specific options.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeCollectivite : uint8_t {
    TCL_Aucune,
    TCL_IleDeFrance,
    TCL_Monaco,
};
KT_INFOS_ENUMERATION(TypeCollectivite, TCL_Aucune, TCL_IleDeFrance, TCL_Monaco)
