#pragma once
// The communication service: one end point made usable from the main thread. A thread of its
// own runs the end point's sequencer; requests go to that thread as actions, and the channel
// events come back as actions that the service delivers to its subscribers, through the
// multicast invokers and their shared queue, at the application's idle runs. Activation and
// deactivation wait, through the application's waiting service, for the thread's answer.
//
// On the way down the service has the sequencer's frame header put in the room in front of
// the exchange, once (TSequenceurCommunication::EncadrerEnvoi), then writes the frame itself
// when nothing it handed over is pending on the channel, or hands the same bytes to the
// communication thread: one framing, whichever thread writes.
//
//   Ref<IServiceCommunication> s = TServiceCommPointDAttache::CreerService(point, attente, true);
//   s->GetInvocateurAbonnes()->Abonner(abonne, false);
//   ServiceCommunication::Recenser(s.Get());   // run at every idle turn
//   s->Activer(true);                          // returns once the sequencer has started

#include "communication/I_AbonneCommunication.h"
#include "communication/InvocateurMultiple.h"
#include "communication/PileActionsAbonneCommunication.h"
#include "communication/PointsDAttacheCanaux.h"
#include "communication/TamponEnvoi.h"
#include "communication/TypeGraviteErreurCommunication.h"
#include "foundation/declarations/ObjetEmpilable.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/services/KtThread.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

class TSequenceurCommunication;
class TPilesActionsCommunication;
class TProxySequenceurCommunication;

extern const TChaineRessource RS_EchecOuvertureCanal; // "Échec de l'ouverture du canal de ..."
extern const TChaineRessource
    RS_DelaiOuvertureCanalDepasse; // "Le délai maximal pour l'ouverture ..."
extern const TChaineRessource RS_ArretCommunicationForce; // "L'arrêt de la communication a dû ..."

// The idle turn's two moments for deferred work.
enum TypeOptionExecutionDemandeDiffereeService : uint8_t {
    oedExecuterAvantTraitements,
    oedExecuterApresTraitements,
};
KT_INFOS_ENUMERATION(TypeOptionExecutionDemandeDiffereeService, oedExecuterAvantTraitements,
                     oedExecuterApresTraitements)

// Called on the main thread by the service's idle runs.
class IAbonneServiceAvecDemandesDifferees : public virtual IInterface {
    KT_INTERFACE(IAbonneServiceAvecDemandesDifferees, "{581B698A-882A-4299-B450-C270CD3C26DA}")
public:
    virtual void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) = 0;
    // Every idle run of a service whose end point crosses a network.
    virtual void VerifierInactivite() = 0;
};
KT_INFOS_INTERFACE(IAbonneServiceAvecDemandesDifferees, IInterface,
                   KT_METHODE(ExecuterDemandesDifferees, AOption), KT_METHODE(VerifierInactivite))

using TypeInvocateurAbonnesCommunication = IInvocateurMultiple<IAbonneCommunication>;
using TypeInvocateurDemandesDifferees = IInvocateurMultiple<IAbonneServiceAvecDemandesDifferees>;

// Main thread only.
class IServiceCommunication : public virtual IServiceKorva {
    KT_INTERFACE(IServiceCommunication, "{C1889DB8-5827-4BF3-9903-218C72D56BB0}")
public:
    // The queue shared by the two invokers (not owned by the service).
    virtual TPileInvocationsMultiples* GetPileInvocations() = 0;
    virtual void SetPileInvocations(TPileInvocationsMultiples* APile) = 0;
    // Null invokers are allowed: the events are then dropped.
    virtual Ref<TypeInvocateurAbonnesCommunication> GetInvocateurAbonnes() = 0;
    virtual void SetInvocateurAbonnes(TypeInvocateurAbonnesCommunication* AInvocateur) = 0;
    virtual Ref<TypeInvocateurDemandesDifferees> GetInvocateurDemandesDifferees() = 0;
    virtual void SetInvocateurDemandesDifferees(TypeInvocateurDemandesDifferees* AInvocateur) = 0;
    // The activation was reported and the deactivation not yet.
    virtual bool GetActif() = 0;
    // With waits. Activation returns at the activation event: a client's connection that
    // fails later reaches the subscribers as an error, then the deactivation. It raises when
    // the sequencer ends without its activation (the errors reported meanwhile, one per
    // line) or when the application stops; deactivation asks a
    // stop, forces it after 3000 ms and then reports RS_ArretCommunicationForce to the
    // subscribers as an error on channel CANAL_INVALIDE.
    virtual void Activer(bool AActif) = 0;
    // Starts the thread without waiting; raises "Arrêt de l'application en cours..." while
    // the application stops.
    virtual void Demarrer() = 0;
    virtual void DemanderArret(bool AForcerFermeture) = 0;
    // Takes the bytes and leaves ADonnees empty, also when no thread runs (nothing is sent
    // then). AIdEchange 0: no completion event.
    virtual void DemanderEnvoiDonnees(THandleCanal ACanal, TBytes& ADonnees,
                                      int32_t AIdEchange) = 0;
    // The same for bytes written with room in front: the frame header goes there, and the
    // bytes are written without another copy, by this thread or the communication thread.
    virtual void EnvoyerDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange) = 0;
    virtual void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) = 0;
    virtual void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                        TypeGraviteErreurCommunication AGravite) = 0;
    // 1, 2, ... 2147483647, then 1 again; never 0.
    virtual int32_t NouvelIdEchange() = 0;
};

// --- the communication thread ---------------------------------------------------------------

// Runs one sequencer: Initialiser, Boucler, Finaliser. Its queue of actions towards the
// sequencer is served by the sequencer's command operation.
class TThreadCommunication : public TKtThread {
    KT_CLASSE(TThreadCommunication, TKtThread)
public:
    // Suspended; AReveilThreadService is woken when the thread ends. Raises
    // ESequenceurCommunication when another sequencer holds the end point.
    TThreadCommunication(IReveilThread* AReveilThreadService,
                         IPointDAttacheCanauxCommunication* APointDAttache,
                         IAbonneCommunication* AAbonneCommunication,
                         bool AEncapsulerMessagesEnModeFlux);
    // The actions never run get Annuler with the subscriber.
    ~TThreadCommunication() override;

    // Any thread: the requests, as actions for the communication thread.
    TProxySequenceurCommunication* ProxySequenceur() const { return FProxySequenceur; }
    TSequenceurCommunication* Sequenceur() const { return FSequenceur; }

    // Any thread; takes ownership.
    void Empiler(TObjetEmpilable* AAction);
    // Communication thread: runs the queued actions on the sequencer.
    void TraiterActions();

protected:
    void Execute() override;

private:
    TSequenceurCommunication* FSequenceur = nullptr; // owned
    std::unique_ptr<TPilesActionsCommunication> FPiles;
    TProxySequenceurCommunication* FProxySequenceur = nullptr; // owned
    Ref<IAbonneCommunication> FAbonneCommunication;
};

// --- the service ----------------------------------------------------------------------------

class TServiceCommunication : public TObjetInterfacable, public virtual IServiceCommunication {
    KT_CLASSE(TServiceCommunication, TObjetInterfacable)
public:
    // Own queue and invokers (policy geiPoursuivre) until a connector gives its own.
    explicit TServiceCommunication(IAttente* AAttente);
    ~TServiceCommunication() override;

    bool EstActif() override;
    void SetActif(bool AActif) override;
    bool Executer() override;
    bool Entrer() override;
    void Sortir() override;

    TPileInvocationsMultiples* GetPileInvocations() override { return FPileInvocations; }
    void SetPileInvocations(TPileInvocationsMultiples* APile) override;
    Ref<TypeInvocateurAbonnesCommunication> GetInvocateurAbonnes() override;
    void SetInvocateurAbonnes(TypeInvocateurAbonnesCommunication* AInvocateur) override;
    Ref<TypeInvocateurDemandesDifferees> GetInvocateurDemandesDifferees() override;
    void SetInvocateurDemandesDifferees(TypeInvocateurDemandesDifferees* AInvocateur) override;
    bool GetActif() override { return FActif; }
    void Activer(bool AActif) override;
    void Demarrer() override { DemarrerCommunication(); }
    void DemanderArret(bool AForcerFermeture) override {
        DemanderArretCommunication(AForcerFermeture);
    }
    // Through EnvoyerDonnees.
    void DemanderEnvoiDonnees(THandleCanal ACanal, TBytes& ADonnees, int32_t AIdEchange) override;
    void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) override;
    int32_t NouvelIdEchange() override;

    // For tests: the counter's next value is AValeur + 1 (wrapping as NouvelIdEchange does).
    void SetCompteurIdEchange(int32_t AValeur) { FCompteurIdEchange = AValeur; }
    // The stop of the last deactivation had to be forced.
    bool DernierArretForce() const { return FDernierArretForce; }
    // The deactivation's grace period before the stop is forced (3000 ms).
    int64_t DelaiArretNonForce() const { return FDelaiArretNonForce; }
    void SetDelaiArretNonForce(int64_t AValeur) { FDelaiArretNonForce = AValeur; }

protected:
    virtual void DemarrerCommunication();
    virtual void DemanderArretCommunication(bool AForcerFermeture) = 0;
    virtual void TraiterDesactivation();
    virtual void EmpilerActionAbonne(TObjetEmpilable* AAction) = 0;
    virtual void TraiterActionsAbonne() = 0;
    virtual bool TravailEnAttente();
    // Main thread, before the subscribers hear of the opening or the closing.
    virtual void CanalOuvert(THandleCanal) {}
    virtual void CanalFerme(THandleCanal) {}

    // The handlers of the events, on the main thread.
    void TraiterActivation();
    // The error of a thread reaches the subscribers on channel CANAL_INVALIDE.
    void SignalerErreur(const String& AMessage);
    // The subscribers' fan-out, null without invoker: taken when the invoker is set
    // (SetInvocateurAbonnes), not counted per event (an invoker holds itself while it
    // delivers).
    IAbonneCommunication* Abonnes() const { return FAbonnes.Get(); }
    // The waiting service's wait; while the service is being destroyed (the idle turns no
    // longer reach it), the wait also runs the service's idle work.
    void Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif);

    Ref<IAttente> FAttente;
    bool FActif = false;
    bool FAvecReveilSurInactivite = false;
    // When the channels' inactivity was last looked at; none yet.
    int64_t FDerniereVerificationInactivite = -1;
    TPileInvocationsMultiples* FPileInvocations = nullptr;
    Ref<TypeInvocateurAbonnesCommunication> FInvocateurAbonnes;
    Ref<IAbonneCommunication> FAbonnes; // FInvocateurAbonnes's fan-out
    Ref<TypeInvocateurDemandesDifferees> FInvocateurDemandesDifferees;
    int32_t FCompteurIdEchange = 0;
    int32_t FCompteurEntrees = 0;
    bool FDemandesDifferees[2] = {false, false};
    Ref<IAbonneCommunication> FDelegueAbonne;
    Ref<IAvecPileActionsAbonneCommunication> FDelegueAvecPile;
    bool FEnDestruction = false;
    bool FDansExecution = false; // within Executer

private:
    class TDelegueAbonne;
    class TDelegueAvecPile;

    std::unique_ptr<TPileInvocationsMultiples> FPilePropre; // until a connector gives one
    // The wait condition of Activer when there is no invoker to subscribe it to.
    Ref<IAbonneCommunication> FConditionDirecte;
    bool FDernierArretForce = false;
    int64_t FDelaiArretNonForce = 3000;
};

class TServiceCommPointDAttache : public TServiceCommunication {
    KT_CLASSE(TServiceCommPointDAttache, TServiceCommunication)
public:
    TServiceCommPointDAttache(IPointDAttacheCanauxCommunication* APointDAttache, IAttente* AAttente,
                              bool AEncapsulerMessagesEnModeFlux);
    // Deactivates with its waits first.
    ~TServiceCommPointDAttache() override;

    static Ref<IServiceCommunication>
    CreerService(IPointDAttacheCanauxCommunication* APointDAttache, IAttente* AAttente,
                 bool AEncapsulerMessagesEnModeFlux);

    // Framed once here (the sequencer's EncadrerEnvoi), then written by this thread when
    // nothing it handed over is pending on the channel, else handed to the communication
    // thread; a payload too long for a frame is reported as an error, the channel kept.
    void EnvoyerDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange) override;
    void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                TypeGraviteErreurCommunication AGravite) override;

    // The thread of the current start, null when none.
    TThreadCommunication* Thread() const { return FThread; }

protected:
    void DemarrerCommunication() override;
    void DemanderArretCommunication(bool AForcerFermeture) override;
    void TraiterDesactivation() override;
    void EmpilerActionAbonne(TObjetEmpilable* AAction) override;
    void TraiterActionsAbonne() override;
    bool TravailEnAttente() override;
    void CanalOuvert(THandleCanal ACanal) override;
    void CanalFerme(THandleCanal ACanal) override;

private:
    class TSourceCanal;

    // Joins and frees the thread; its error goes to the subscribers.
    void LibererThread();
    // While the waiting service sleeps, each open channel is also watched there, and the
    // frames that come are read on this thread and queued as the thread's own events.
    void RetirerSources();
    bool LireCanalDirectement(THandleCanal ACanal);
    // The loans kept past their waits go back, when this thread is in none.
    void RendreSourcesDifferees();

    struct TSource {
        Ref<ISourceAttente> Source;
        TSourceCanal* Canal; // the same object
    };
    Ref<IAttenteAvecSources> FAttenteSources; // null when the waiting service has none
    std::unordered_map<THandleCanal, TSource> FSources;
    bool FRendusDifferes = false; // a source is lent outside any wait

    Ref<IPointDAttacheCanauxCommunication> FPointDAttache;
    bool FEncapsulerMessagesEnModeFlux;
    TThreadCommunication* FThread = nullptr; // owned
    Ref<IReveilThread> FReveilThread;
    std::unique_ptr<TPilesActionsCommunication> FPiles;
    std::atomic<bool> FPileVidee{true}; // written under the queue's lock
};

// --- the waits --------------------------------------------------------------------------------

// Subscribed to the service's events during Activer: ends the wait of an activation or a
// deactivation and gathers the errors of a failed activation.
class TConditionAttenteActivationServiceCommunication : public TObjetInterfacable,
                                                        public virtual IAbonneCommunication,
                                                        public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionAttenteActivationServiceCommunication, TObjetInterfacable)
public:
    // Activation: done at the activation event; the errors before it and a deactivation
    // without it fail the activation. Deactivation: done at the deactivation event.
    explicit TConditionAttenteActivationServiceCommunication(bool AActivation);

    void TraiterActivation() override;
    void TraiterDesactivation() override;
    void TraiterOuvertureCanal(uint64_t, const String&) override {}
    void TraiterFermetureCanal(uint64_t) override {}
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    void TraiterReceptionDonnees(uint64_t, TBytes&) override {}
    void TraiterErreur(uint64_t ACanal, const String& AMessage,
                       TypeGraviteErreurCommunication AGravite) override;
    void TraiterTrace(const String&) override {}

    bool EstAtteinte(bool AArretApplication, bool AInactif) override;

    // Milliseconds from now; 0 for none. Clears the done flag.
    void DefinirDelaiMax(int64_t ADelai);
    // Raises the gathered error text, when there is one.
    void LeverErreur();

    bool Termine() const { return FTermine; }
    bool AvecErreur() const { return FAvecErreur; }
    const String& TexteErreur() const { return FTexteErreur; }

private:
    void AjouterErreur(const String& AMessage);

    bool FActivation;
    bool FTermine = false;
    uint64_t FEcheance = 0; // tick count; 0: none
    bool FAvecErreur = false;
    String FTexteErreur;
};

// Done as soon as the service has no work left or became active again.
class TConditionAttenteArretServiceCommunication : public TObjetInterfacable,
                                                   public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionAttenteArretServiceCommunication, TObjetInterfacable)
public:
    explicit TConditionAttenteArretServiceCommunication(IServiceCommunication* AService);
    bool EstAtteinte(bool AArretApplication, bool AInactif) override;

private:
    IServiceCommunication* FService; // not counted: the service waits on it
};

namespace ServiceCommunication {

// Registers the service with the application services for the idle trigger, indifferent
// priority, not activated: its events are then delivered at every idle turn. Raises
// "Arrêt de l'application en cours..." once the trigger is stopping.
void Recenser(IServiceCommunication* AService);
// Whether it was registered.
bool Retirer(IServiceCommunication* AService);

// Start of the floor: the deferred-request subscriber entered as invocable.
void Initialiser();

} // namespace ServiceCommunication
