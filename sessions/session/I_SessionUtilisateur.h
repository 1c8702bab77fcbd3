#pragma once
// The user session interface (declared with the foundation's journals) and what goes with
// it on the sessions floor: the invalid-session message, the rights exception and the
// GUIDs of the information extensions by kind.

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "platform/rtl/ChainesRessource.h"
#include "serialization/formats/ExceptionSerialisable.h"

extern const TChaineRessource RS_SessionInvalide; // "Session invalide"

class EExceptionDroitsInsuffisants : public EExceptionSerialisable {
    KT_EXCEPTION(EExceptionDroitsInsuffisants, EExceptionSerialisable)
};

inline constexpr TGUID kIID_InformationsSessionApplicative =
    TGUID::Lire("{76A9EDBD-EE28-45B0-A161-A154380EED4D}");
inline constexpr TGUID kIID_InformationsSessionClientExecutable =
    TGUID::Lire("{A0C68666-248B-4A29-BFD0-222A243F4864}");
inline constexpr TGUID kIID_InformationsSessionClientHttp =
    TGUID::Lire("{99B1762A-5A9B-4344-A220-A40164787372}");
inline constexpr TGUID kIID_InformationsSessionApi =
    TGUID::Lire("{D2C1951F-616C-46F5-A230-ACFB7EE466B1}");

namespace I_SessionUtilisateur {

// The GUID under which a session of the kind keeps its information extension; false for a
// kind outside the enumeration.
bool GuidInformationsSession(uint8_t AGenre, TGUID& AIID);

// Start-up: declares the meta-information of the rights exception.
void Initialiser();

} // namespace I_SessionUtilisateur
