#pragma once
// The access a user has to a piece of data.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeAcces : uint8_t {
    Nul,
    Modification,
    Consultation,
};
KT_INFOS_ENUMERATION(TypeAcces, Nul, Modification, Consultation)
