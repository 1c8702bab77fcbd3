#pragma once
// Where the contact with a server stands.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeStatutContactServeur : uint8_t {
    scs_Inconnu,
    scs_Contacte,
    scs_EnCours,
    scs_Erreur,
};
KT_INFOS_ENUMERATION(TypeStatutContactServeur, scs_Inconnu, scs_Contacte, scs_EnCours, scs_Erreur)
