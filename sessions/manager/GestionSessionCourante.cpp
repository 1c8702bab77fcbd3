#include "sessions/manager/GestionSessionCourante.h"

#include "platform/rtl/Exceptions.h"

KT_DEFINIR_CLASSE(TGestionSessionCourante, TObjetInterfacable, IAccesseurIdSessionCourante,
                  IAccesseurLectureEcritureSessionCourante, IAccesseurLectureSessionCourante)

TGestionSessionCourante::TGestionSessionCourante(IAccesseurLectureEcritureSessionCourante* AParent)
    : TObjetInterfacable(true), FParent(AParent) {}

TGestionSessionCourante::~TGestionSessionCourante() {
    if (!FParent || !FSession) return;
    // The kind is guarded: an invalidated session cannot tell it. The parent is then
    // allowed again, so that a borrowing never leaves the main holder forbidden.
    bool rendre = true;
    try {
        rendre = FSession->GetGenreSession() != GS_Applicative;
    } catch (...) {
        // Destructor: an invalidated session cannot tell its kind; the parent is allowed again.
    }
    try {
        if (rendre) FParent->AutoriserUtilisation();
    } catch (...) {
        // Destructor: nothing may leave it.
    }
}

TGUID TGestionSessionCourante::GetIdSessionCourante() {
    return FSession ? FSession->GetIdSession() : TGUID{};
}

Ref<ISessionUtilisateur> TGestionSessionCourante::GetSessionCourante() {
    if (FInterdit) throw Exception(u"Impossible d'utiliser cette session");
    return FSession;
}

void TGestionSessionCourante::SetSessionCourante(ISessionUtilisateur* ASession) {
    FSession = ASession;
}

void TGestionSessionCourante::InterdireUtilisation() {
    FInterdit = true;
}

void TGestionSessionCourante::AutoriserUtilisation() {
    FInterdit = false;
}

namespace GestionSessionCourante {

Ref<IAccesseurLectureEcritureSessionCourante> CreerGestionSessionCourante() {
    return Ref<IAccesseurLectureEcritureSessionCourante>(Creer<TGestionSessionCourante>(nullptr));
}

} // namespace GestionSessionCourante
