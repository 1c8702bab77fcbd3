#pragma once
// The simulated server's sessions, shared with its tests: a sessions manager built as a server
// builds one, the services that open sessions and answer what a call ran under, and the annex
// data that carries the caller's session and languages. The services are built in the peer
// only; the tests use the manager bench for their own managers too.

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

class IGestionSessionsUtilisateurs;
class TGestionSessionsUtilisateurs;
class TInterlocuteur;

// Called without a session: its options leave the session out of the annex data.
class IOuvertureSessionsPair : public virtual IInterface {
    KT_INTERFACE(IOuvertureSessionsPair, "{5C2E8A41-9D37-4B06-A1F4-7E68B3D0C925}")
public:
    // A client session opened on the server for the calling interlocutor, or for another one
    // (AEtrangere), and its identifier.
    virtual TGUID Ouvrir(bool AEtrangere) = 0;
    // The server's current session between calls: the null GUID once every call has put
    // back what it found.
    virtual TGUID Courante() = 0;
};

// Called under the caller's session and languages.
class ISessionAppelPair : public virtual IInterface {
    KT_INTERFACE(ISessionAppelPair, "{A47D13E9-62B8-4F5C-8E21-0B9C6F3A7D58}")
public:
    // "<current session GUID>|<thread's languages, comma-separated>" during the call.
    virtual String Decrire() = 0;
    // Raises EErreurPairServeur "échec sous session" once the session is current.
    virtual void Echouer() = 0;
};

KT_INFOS_INTERFACE(IOuvertureSessionsPair, IInterface, KT_METHODE(Ouvrir, AEtrangere),
                   KT_METHODE(Courante))
KT_INFOS_INTERFACE(ISessionAppelPair, IInterface, KT_METHODE(Decrire), KT_METHODE(Echouer))

namespace pair_serveur {

// Both processes declare the interfaces before any call.
void DeclarerSessions();

// A sessions manager with the anonymous administrator's identity instantiator and filler,
// no tracer, no frozen sessions; Terminer and ViderRegistres run at destruction.
class TBancSessions {
public:
    TBancSessions();
    ~TBancSessions();
    TBancSessions(const TBancSessions&) = delete;
    TBancSessions& operator=(const TBancSessions&) = delete;

    IGestionSessionsUtilisateurs* Gestion() const;
    // A client session of the anonymous administrator, registered under AIdSession for
    // AIdInterlocuteur, made current when asked.
    Ref<ISessionUtilisateur> OuvrirClient(const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
                                          bool ACourante);

private:
    Ref<TGestionSessionsUtilisateurs> FGestion;
};

// Offers both services in AInterlocuteur's proxies (IOuvertureSessionsPair with
// AAutorisations, ISessionAppelPair with them less the bits that leave the session out), and
// gives the interlocutor the annex data of the session and the languages, the session checked
// against the calling interlocutor.
void OffrirSessions(TInterlocuteur* AInterlocuteur, int32_t AAutorisations, TBancSessions* ABanc);

} // namespace pair_serveur
