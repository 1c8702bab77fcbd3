#pragma once
// The colour sets of the interface: a light, a medium, a dark and a darkest shade of one hue,
// and the set's name. Described for the type information: the options serialise them.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

// The first three shades.
enum TypeEnumFlagCouleurs : uint8_t {
    fcClaire,
    fcMoyen,
    fcFoncee,
};
KT_INFOS_ENUMERATION(TypeEnumFlagCouleurs, fcClaire, fcMoyen, fcFoncee)

// Colours as the class library holds them: $00BBGGRR, negative for a system colour.
struct TJeuxCouleurs {
    TColor CouleurClaire = 0;
    TColor CouleurMoyen = 0;
    TColor CouleurFoncee = 0;
    TColor CouleurSombre = 0;
    // Empty when none was given.
    String Nom;

    // Field by field, the name included.
    friend bool operator==(const TJeuxCouleurs& A, const TJeuxCouleurs& B) = default;
};
KT_INFOS_RECORD(TJeuxCouleurs, KT_AUCUN_ATTRIBUT, KT_CHAMP(CouleurClaire), KT_CHAMP(CouleurMoyen),
                KT_CHAMP(CouleurFoncee), KT_CHAMP(CouleurSombre), KT_CHAMP(Nom))
