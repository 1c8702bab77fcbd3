#pragma once
// The protocols to which a server may delegate the authentication of its users.

#include "foundation/declarations/Type_ModeDeLogin.h"
#include "foundation/declarations/Type_OrdinalEspace.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

enum TypeDelegationAuthentification : uint8_t {
    daAucune,
    daCAS,
    daWsFed,
    daEduConnect,
    daSAML,
    daOidc,
};
KT_INFOS_ENUMERATION(TypeDelegationAuthentification, daAucune, daCAS, daWsFed, daEduConnect, daSAML,
                     daOidc)

// Where a protocol applies: which login modes and which spaces.
struct TypeAffectationsProtocole {
    TypeDelegationAuthentification Protocole = daAucune;
    TypeModesDeLogin ModesDeLogin;
    TypeOrdinauxEspaces Espaces;
};
KT_INFOS_RECORD(TypeAffectationsProtocole, KT_AUCUN_ATTRIBUT, KT_CHAMP(Protocole),
                KT_CHAMP(ModesDeLogin), KT_CHAMP(Espaces))
using TArrayAffectationProtocole = std::vector<TypeAffectationsProtocole>;

namespace Type_DelegationAuthentification {

// The protocol's display name; empty for daAucune and for a byte outside the enumeration.
String NomDelegation(TypeDelegationAuthentification ADelegation);

} // namespace Type_DelegationAuthentification
