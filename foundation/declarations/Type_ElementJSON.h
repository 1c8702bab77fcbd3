#pragma once
// An element of a table exchanged in JSON.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

struct TypeElementJSON {
    uint32_t Numero = 0;
    uint32_t OrdGenreTable = 0;
    String Libelle;
    int32_t Genre = 0;
    int32_t Position = 0;
};
KT_INFOS_RECORD(TypeElementJSON, KT_AUCUN_ATTRIBUT, KT_CHAMP(Numero), KT_CHAMP(OrdGenreTable),
                KT_CHAMP(Libelle), KT_CHAMP(Genre), KT_CHAMP(Position))
