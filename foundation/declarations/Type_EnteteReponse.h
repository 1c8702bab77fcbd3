#pragma once
// One header of an HTTP response.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

struct TypeEnteteReponse {
    String Nom;
    String Valeur;
};
KT_INFOS_RECORD(TypeEnteteReponse, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(Valeur))
