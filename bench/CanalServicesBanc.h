#pragma once
// What the benchmarks of service calls between two processes share: the wait whose turns run
// the idle services, each end's interlocutor over its connector, the peer's image awaited, the
// peer served until its command pipe closes.

#include "bench/PairBanc.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Flux.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IConnecteurServiceCommunication;
class IInterlocuteur;
class TFabriqueInvocateursInterlocuteurs;
class TInterlocuteurServiceCommunication;

namespace bancs {

// Every turn of a wait runs the idle services, so that the communication service delivers
// its events.
class TAttenteBanc : public TAttenteBloquante {
    KT_CLASSE(TAttenteBanc, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override;
};

class TConditionBanc : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionBanc, TObjetInterfacable)
public:
    explicit TConditionBanc(std::function<bool()> AFin);
    bool EstAtteinte(bool AArret, bool) override;

private:
    std::function<bool()> FFin;
};

// Runs the idle turns until AFonction holds or the deadline passes.
bool AttendreQue(IAttente* AAttente, const std::function<bool()>& AFonction);

// ATaille bytes from the platform's generator.
TBytes Aleatoire(size_t ATaille);

// One end: its factory, its connector and its interlocutor over it.
struct TBout {
    TBout(int32_t ARoles, IConnecteurServiceCommunication* AConnecteur,
          Ref<TFabriqueInvocateursInterlocuteurs> AFabrique);
    ~TBout();

    Ref<TFabriqueInvocateursInterlocuteurs> Fabrique;
    Ref<IConnecteurServiceCommunication> Connecteur;
    TInterlocuteurServiceCommunication* Objet = nullptr;
    Ref<IInterlocuteur> Interlocuteur;
};

// The peer's end, not active yet (its services come first): the pipe server ATube, or with
// "tcp" the TCP one on 127.0.0.1, whose port goes to APort.
std::unique_ptr<TBout> CreerBoutPair(IAttente* AAttente, int32_t ARoles, const std::string& ATube,
                                     uint16_t& APort);

// The caller's end toward the peer, over the pipe ATube or TCP to APort, active.
std::unique_ptr<TBout> CreerBoutAppelant(IAttente* AAttente, int32_t ARoles, TTransport ATransport,
                                         const String& ATube, uint16_t APort);

// The peer's image once announced, its proxies loaded; raises past the deadline.
Ref<IInterlocuteur> AttendreDistant(IAttente* AAttente, TBout& AAppelant);

// The peer's loop until its command pipe (descriptor 3) closes, AOctets given what comes on
// it. The pipe is read at most every 2 ms: a read at every idle turn would add two system
// calls per call that the raw ping-pong does not make.
void ServirJusquAFermeture(IAttente* AAttente,
                           const std::function<void(const uint8_t*, size_t)>& AOctets = {});

} // namespace bancs
