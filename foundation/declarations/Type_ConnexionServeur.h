#pragma once
// Where a server is reached.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

struct TypeParametresConnexion {
    String AdresseIp;
    uint16_t PortTcp = 0;
};
KT_INFOS_RECORD(TypeParametresConnexion, KT_AUCUN_ATTRIBUT, KT_CHAMP(AdresseIp), KT_CHAMP(PortTcp))
