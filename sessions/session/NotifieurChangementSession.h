#pragma once
// The two notifiers an administered server's entity makes and hands to its sessions
// manager; each owns one multicast invoker with a queue of its own.

#include "communication/InvocateurMultiple.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "sessions/session/I_NotifieurChangementSession.h"

class TNotifieurChangementSession : public TObjetInterfacable,
                                    public virtual INotifieurChangementSession {
    KT_CLASSE(TNotifieurChangementSession, TObjetInterfacable)
public:
    TNotifieurChangementSession();

    Ref<IInvocateurMultiple<INotifSession>> GetInvocateur() override;

private:
    Ref<IInvocateurMultiple<INotifSession>> FInvocateur;
};

class TNotifieurEventImpactantSession : public TObjetInterfacable,
                                        public virtual INotifieurEventImpactantSession {
    KT_CLASSE(TNotifieurEventImpactantSession, TObjetInterfacable)
public:
    TNotifieurEventImpactantSession();

    Ref<IInvocateurMultiple<INotifImpactSessionsUtilisateur>> GetInvocateur() override;

private:
    Ref<IInvocateurMultiple<INotifImpactSessionsUtilisateur>> FInvocateur;
};
