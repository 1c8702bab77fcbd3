#pragma once
// The levels of the maker's special-folder tree.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeNiveauDossierSpecial : uint8_t {
    NDS_Societe,
    NDS_Produit,
    NDS_Application,
    NDS_ApplicationCommun,
    NDS_AppliVersionnee,
};
KT_INFOS_ENUMERATION(TypeNiveauDossierSpecial, NDS_Societe, NDS_Produit, NDS_Application,
                     NDS_ApplicationCommun, NDS_AppliVersionnee)
