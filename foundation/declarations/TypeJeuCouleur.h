#pragma once
// The colour sets of the interface: a light, a medium, a dark and a darkest shade.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeEnumFlagCouleurs : uint8_t {
    fcClaire,
    fcMoyen,
    fcFoncee,
};
KT_INFOS_ENUMERATION(TypeEnumFlagCouleurs, fcClaire, fcMoyen, fcFoncee)

// Colours as the class library holds them: $00BBGGRR, negative for a system colour.
struct TJeuxCouleurs {
    int32_t CouleurClaire = 0;
    int32_t CouleurMoyen = 0;
    int32_t CouleurFoncee = 0;
    int32_t CouleurSombre = 0;
    String Nom;
};
KT_INFOS_RECORD(TJeuxCouleurs, KT_AUCUN_ATTRIBUT, KT_CHAMP(CouleurClaire), KT_CHAMP(CouleurMoyen),
                KT_CHAMP(CouleurFoncee), KT_CHAMP(CouleurSombre), KT_CHAMP(Nom))
