#include "sessions/session/NotifieurChangementSession.h"

#include "sessions/session/FabriquesInvocateursSessions.h"

KT_DEFINIR_CLASSE(TNotifieurChangementSession, TObjetInterfacable, INotifieurChangementSession)
KT_DEFINIR_CLASSE(TNotifieurEventImpactantSession, TObjetInterfacable,
                  INotifieurEventImpactantSession)

// Every subscriber is called even when one raises; each invoker owns its queue.
TNotifieurChangementSession::TNotifieurChangementSession()
    : TObjetInterfacable(true),
      FInvocateur(FabriquesInvocateursSessions::CreerInvocateurNotifSession(geiPoursuivre)) {}

Ref<IInvocateurMultiple<INotifSession>> TNotifieurChangementSession::GetInvocateur() {
    return FInvocateur;
}

TNotifieurEventImpactantSession::TNotifieurEventImpactantSession()
    : TObjetInterfacable(true),
      FInvocateur(FabriquesInvocateursSessions::CreerInvocateurNotifImpactSessions(geiPoursuivre)) {
}

Ref<IInvocateurMultiple<INotifImpactSessionsUtilisateur>>
TNotifieurEventImpactantSession::GetInvocateur() {
    return FInvocateur;
}
