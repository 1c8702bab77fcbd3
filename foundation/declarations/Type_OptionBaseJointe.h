#pragma once
// Whether a database is attached, and how.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeOptionBaseJointe : uint8_t {
    objSansBaseJointe,
    objBaseJointeAChoisir,
    objBaseJointeEnMemoire,
};
KT_INFOS_ENUMERATION(TypeOptionBaseJointe, objSansBaseJointe, objBaseJointeAChoisir,
                     objBaseJointeEnMemoire)
