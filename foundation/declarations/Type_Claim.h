#pragma once
// A claim of an identity provider: its URI and what it says.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

struct TypeClaim {
    String Uri;
    String Description;
};
KT_INFOS_RECORD(TypeClaim, KT_AUCUN_ATTRIBUT, KT_CHAMP(Uri), KT_CHAMP(Description))
