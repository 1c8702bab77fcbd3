#pragma once
// The typed factories of the session notifiers' multicast invokers.

#include "communication/InvocateurMultiple.h"
#include "sessions/session/I_NotifieurChangementSession.h"

namespace FabriquesInvocateursSessions {

Ref<IInvocateurMultiple<INotifSession>>
CreerInvocateurNotifSession(TypeGestionExceptionInvocationMultiple AGestionException,
                            TPileInvocationsMultiples* APile = nullptr, bool ALibererPile = false);

Ref<IInvocateurMultiple<INotifImpactSessionsUtilisateur>>
CreerInvocateurNotifImpactSessions(TypeGestionExceptionInvocationMultiple AGestionException,
                                   TPileInvocationsMultiples* APile = nullptr,
                                   bool ALibererPile = false);

} // namespace FabriquesInvocateursSessions
