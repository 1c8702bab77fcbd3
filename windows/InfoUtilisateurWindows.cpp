#include "windows/InfoUtilisateurWindows.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/system/Debogueur.h"
#include "platform/system/InfosMachine.h"

namespace InfoUtilisateurWindows {

uint32_t IdentifiantSessionWindows() {
    uint32_t session = 0;
    if (!plateforme::ProcessIdToSessionId(plateforme::GetCurrentProcessId(), &session))
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                       u"ProcessIdToSessionId");
    return session;
}

} // namespace InfoUtilisateurWindows
