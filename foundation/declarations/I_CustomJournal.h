#pragma once
// The files of a journal, as its administration lists them.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

struct TypeInfosFichier {
    String Nom;
    TDateTime Date{};
    int64_t Taille = 0;
};
KT_INFOS_RECORD(TypeInfosFichier, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(Date),
                KT_CHAMP(Taille))
