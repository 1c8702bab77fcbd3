#pragma once
// The user session interface (declared with the foundation's journals) and what goes with
// it on the sessions floor: the invalid-session message, the rights exception and the
// GUID of the information extension of each kind (its interface's, I_InformationsSession.h).

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "platform/rtl/ChainesRessource.h"
#include "serialization/formats/ExceptionSerialisable.h"

extern const TChaineRessource RS_SessionInvalide; // "Session invalide"

class EExceptionDroitsInsuffisants : public EExceptionSerialisable {
    KT_EXCEPTION(EExceptionDroitsInsuffisants, EExceptionSerialisable)
};

namespace I_SessionUtilisateur {

// The GUID under which a session of the kind keeps its information extension (the IID of
// the kind's information interface); false for a
// kind outside the enumeration.
bool GuidInformationsSession(uint8_t AGenre, TGUID& AIID);

// Start-up: declares the meta-information of the rights exception.
void Initialiser();

} // namespace I_SessionUtilisateur
