/*
 * Holds one delegation's identity, state, login modes and spaces in a plain value record, and
 * publishes its fields as type information.
 */
#pragma once
// The settings of one delegation of authentication, as the server lists them.

#include "foundation/declarations/Type_ModeDeLogin.h"
#include "foundation/declarations/Type_OrdinalEspace.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"

struct TypeParametresASDelegation {
    TGUID IdParametres{};
    String Nom;
    bool Actif = false;
    TypeModesDeLogin ModesDeLogin;
    TypeOrdinauxEspaces Espaces;
    bool EstEntityIdForce = false;
};
// Names all six fields in declaration order; a new field must be added here too to be described.
KT_INFOS_RECORD(TypeParametresASDelegation, KT_AUCUN_ATTRIBUT, KT_CHAMP(IdParametres),
                KT_CHAMP(Nom), KT_CHAMP(Actif), KT_CHAMP(ModesDeLogin), KT_CHAMP(Espaces),
                KT_CHAMP(EstEntityIdForce))
