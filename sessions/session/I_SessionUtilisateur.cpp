#include "sessions/session/I_SessionUtilisateur.h"

KT_CHAINE_RESSOURCE(RS_SessionInvalide, u"Session invalide");

KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionDroitsInsuffisants, EExceptionSerialisable)

bool I_SessionUtilisateur::GuidInformationsSession(uint8_t AGenre, TGUID& AIID) {
    switch (AGenre) {
    case GS_Applicative:
        AIID = kIID_InformationsSessionApplicative;
        return true;
    case GS_ClientExecutable:
        AIID = kIID_InformationsSessionClientExecutable;
        return true;
    case GS_ClientHttp:
        AIID = kIID_InformationsSessionClientHttp;
        return true;
    case GS_ApiRest:
        AIID = kIID_InformationsSessionApi;
        return true;
    default:
        return false;
    }
}

void I_SessionUtilisateur::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(EExceptionDroitsInsuffisants::ClassInfo());
}
