#include "sessions/session/I_SessionUtilisateur.h"

#include "sessions/information/I_InformationsSession.h"

KT_CHAINE_RESSOURCE(RS_SessionInvalide, u"Session invalide");

KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionDroitsInsuffisants, EExceptionSerialisable)

bool I_SessionUtilisateur::GuidInformationsSession(uint8_t AGenre, TGUID& AIID) {
    switch (AGenre) {
    case GS_Applicative:
        AIID = IInformationsSessionApplicative::IID;
        return true;
    case GS_ClientExecutable:
        AIID = IInformationsSessionClientExecutable::IID;
        return true;
    case GS_ClientHttp:
        AIID = IInformationsSessionClientHttp::IID;
        return true;
    case GS_ApiRest:
        AIID = IInformationsSessionApi::IID;
        return true;
    default:
        return false;
    }
}

void I_SessionUtilisateur::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(EExceptionDroitsInsuffisants::ClassInfo());
}
