#pragma once
// The connection statuses of a session's profile and of the session display.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeStatutConnexion : uint8_t {
    AutoriseModif,
    AutoriseModifRestreinte,
    AutoriseConsult,
    DemandeModif,
    DemandeModifRestreinte,
    DemandeConsult,
    NonAutorise,
    DemandeInvite,
    DemandeAdmin,
    DemandeAutomatique,
};
KT_INFOS_ENUMERATION(TypeStatutConnexion, AutoriseModif, AutoriseModifRestreinte, AutoriseConsult,
                     DemandeModif, DemandeModifRestreinte, DemandeConsult, NonAutorise,
                     DemandeInvite, DemandeAdmin, DemandeAutomatique)

namespace Autorisation {

// The status as the error report and the session lists show it; a pending request reads
// "Connexion en cours", a byte outside the enumeration an empty text.
String LibelleStatutConnexion(TypeStatutConnexion AStatut);

} // namespace Autorisation
