/*
 * Keeps the latest request to open the settings window in a static optional, then shows a message
 * in place of the window.
 */
#include "administration/windowsadmin/ParamConfigAdminWindows.h"

#include "application/I_MessageSimple.h"
#include "platform/rtl/ChainesRessource.h"

#include <optional>

namespace FicheConfigAdminWindowsSkinnee {

KT_CHAINE_RESSOURCE(RS_ActionIndisponible, u"Cette action n'est pas réalisable pour le moment.");

namespace {

std::optional<TypeAppelConfigAdminWindows>& Dernier() {
    static std::optional<TypeAppelConfigAdminWindows> dernier;
    return dernier;
}

} // namespace

void OuvrirConfigAdminWindows(TCustomForm* AOwner, const TypeParamConfigAdminWindows& AParametres,
                              ISessionsClientsHttp* ASessions) {
    // Stored before the message, so the call is already readable while the box is up. Owner and
    // sessions are kept as plain pointers, which do not extend their lifetime.
    Dernier() = TypeAppelConfigAdminWindows{AOwner, AParametres, ASessions};
    // The window does not exist yet: the user is told rather than left without an answer.
    I_MessageSimple::MessageSansTitre(RS_ActionIndisponible);
}

// The pointer leads into the static record: a later opening changes its content, and
// OublierDernierAppel makes it invalid.
const TypeAppelConfigAdminWindows* DernierAppel() {
    return Dernier() ? &*Dernier() : nullptr;
}

void OublierDernierAppel() {
    Dernier().reset();
}

} // namespace FicheConfigAdminWindowsSkinnee
