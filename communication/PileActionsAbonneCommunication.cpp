/*
 * Replays a subscriber's events on another thread. TProxyAbonneCommunication stands in for the
 * real subscriber: each event method packs its arguments into an action object and queues it
 * through FAvecPile, then returns at once. ExecuterActionsAbonne later drains the queue in order,
 * and each action calls the method of the same name on the subscriber it is given. Nothing flows
 * back to the sender of the event: neither a result nor an exception of the real subscriber
 * reaches it.
 */
#include "communication/PileActionsAbonneCommunication.h"

#include "communication/PilesActionsCommunication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Objets.h"

#include <utility>

KT_DEFINIR_CLASSE(TActionAbonneCommunication, TObjetEmpilable)
KT_DEFINIR_CLASSE(TActionTraiterActivation, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TActionTraiterDesactivation, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TActionTraiterOuvertureCanal, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TActionTraiterFermetureCanal, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TActionTraiterEnvoiDonnees, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TActionTraiterReceptionDonnees, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TActionTraiterErreur, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TActionTraiterTrace, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TProxyAbonneCommunication, TInterfacedObject, IAbonneCommunication)

void TActionTraiterActivation::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterActivation();
}

void TActionTraiterDesactivation::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterDesactivation();
}

// The name is stored as a member because the reference may be gone by the time the action runs.
TActionTraiterOuvertureCanal::TActionTraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal)
    : FCanal(ACanal), FNomCanal(ANomCanal) {}

void TActionTraiterOuvertureCanal::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterOuvertureCanal(FCanal, FNomCanal);
}

TActionTraiterFermetureCanal::TActionTraiterFermetureCanal(uint64_t ACanal) : FCanal(ACanal) {}

void TActionTraiterFermetureCanal::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterFermetureCanal(FCanal);
}

TActionTraiterEnvoiDonnees::TActionTraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange)
    : FCanal(ACanal), FIdEchange(AIdEchange) {}

void TActionTraiterEnvoiDonnees::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterEnvoiDonnees(FCanal, FIdEchange);
}

// ADonnees is both input and output: its buffer is moved into the action, so the bytes of a frame
// reach the other thread without being copied.
TActionTraiterReceptionDonnees::TActionTraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees)
    : FCanal(ACanal), FDonnees(std::move(ADonnees)) {
    // A moved-from vector is only "valid"; the caller is promised an empty one.
    ADonnees.clear();
}

// FDonnees goes out as a modifiable reference, so the subscriber may take the buffer. The action
// runs once, and bytes left in it are released when the queue frees it.
void TActionTraiterReceptionDonnees::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterReceptionDonnees(FCanal, FDonnees);
}

TActionTraiterErreur::TActionTraiterErreur(uint64_t ACanal, const String& AMessage,
                                           TypeGraviteErreurCommunication AGravite)
    : FCanal(ACanal), FMessage(AMessage), FGravite(AGravite) {}

void TActionTraiterErreur::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterErreur(FCanal, FMessage, FGravite);
}

TActionTraiterTrace::TActionTraiterTrace(const String& ATrace) : FTrace(ATrace) {}

void TActionTraiterTrace::Executer(IAbonneCommunication* AAbonne) {
    AAbonne->TraiterTrace(FTrace);
}

TProxyAbonneCommunication::TProxyAbonneCommunication(
    Ref<IAvecPileActionsAbonneCommunication> AAvecPile)
    : FAvecPile(std::move(AAvecPile)) {}

// The proxy's Ref member keeps the queue's holder referenced for as long as the proxy exists.
Ref<IAbonneCommunication>
TProxyAbonneCommunication::CreerAbonne(Ref<IAvecPileActionsAbonneCommunication> AAvecPile) {
    return Ref<IAbonneCommunication>(::Creer<TProxyAbonneCommunication>(std::move(AAvecPile)));
}

// Ownership of AAction leaves with this call. It must not be touched afterwards, since the other
// thread may already have run and freed it.
void TProxyAbonneCommunication::Empiler(TActionAbonneCommunication* AAction) {
    FAvecPile->Empiler(AAction);
}

void TProxyAbonneCommunication::TraiterActivation() {
    Empiler(::Creer<TActionTraiterActivation>());
}

void TProxyAbonneCommunication::TraiterDesactivation() {
    Empiler(::Creer<TActionTraiterDesactivation>());
}

void TProxyAbonneCommunication::TraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal) {
    Empiler(::Creer<TActionTraiterOuvertureCanal>(ACanal, ANomCanal));
}

void TProxyAbonneCommunication::TraiterFermetureCanal(uint64_t ACanal) {
    Empiler(::Creer<TActionTraiterFermetureCanal>(ACanal));
}

// Only the channel and the exchange number travel; the bytes sent are not part of this event.
void TProxyAbonneCommunication::TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) {
    Empiler(::Creer<TActionTraiterEnvoiDonnees>(ACanal, AIdEchange));
}

// On return the caller's ADonnees is already empty, although the real subscriber has not seen the
// bytes yet: the action's constructor took them before the queuing.
void TProxyAbonneCommunication::TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) {
    Empiler(::Creer<TActionTraiterReceptionDonnees>(ACanal, ADonnees));
}

void TProxyAbonneCommunication::TraiterErreur(uint64_t ACanal, const String& AMessage,
                                              TypeGraviteErreurCommunication AGravite) {
    Empiler(::Creer<TActionTraiterErreur>(ACanal, AMessage, AGravite));
}

void TProxyAbonneCommunication::TraiterTrace(const String& ATrace) {
    Empiler(::Creer<TActionTraiterTrace>(ATrace));
}

void ExecuterActionsAbonne(TPilesActionsCommunication& APiles, IAbonneCommunication* AAbonne) {
    // The lambda runs inside this call, so capturing the bare AAbonne pointer is enough. It must
    // be non-null whenever an action may be queued, as the actions call it directly.
    APiles.ExecuterActions([AAbonne](TObjetEmpilable* AAction) {
        TActionAbonneCommunication* action;
        // The queue accepts every TObjetEmpilable, sequencer requests included, so the class is
        // checked before the cast pointer is used.
        if (!EssayerConvertirObjet(AAction, action))
            throw EInvalidOperation(Format(
                u"Action inattendue dans la pile d'actions de l'abonné de communication (%s).",
                {AAction->ClassName()}));
        // An exception here ends the run. With A, B and C queued and B raising, A and B are freed
        // and C waits for the next call.
        action->Executer(AAbonne);
    });
}
