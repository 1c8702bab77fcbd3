#include "communication/ServiceCommunication.h"

#include "communication/PileActionsSequenceurCommunication.h"
#include "communication/PilesActionsCommunication.h"
#include "communication/SequenceurCommunication.h"
#include "communication/SequenceurOperationsOverlapped.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/StockageRecycle.h"
#include "platform/system/PortCompletion.h"

#include <exception>
#include <functional>
#include <limits>
#include <utility>

KT_CHAINE_RESSOURCE(RS_EchecOuvertureCanal, u"Échec de l'ouverture du canal de communication.");
KT_CHAINE_RESSOURCE(RS_DelaiOuvertureCanalDepasse,
                    u"Le délai maximal pour l'ouverture du canal de communication est dépassé.");
KT_CHAINE_RESSOURCE(
    RS_ArretCommunicationForce,
    u"L'arrêt de la communication a dû être forcé : des écritures en attente ont été abandonnées.");

KT_DEFINIR_CLASSE(TThreadCommunication, TKtThread)
KT_DEFINIR_CLASSE(TServiceCommunication, TObjetInterfacable, IServiceCommunication, IServiceKorva)
KT_DEFINIR_CLASSE(TServiceCommPointDAttache, TServiceCommunication)
KT_DEFINIR_CLASSE(TConditionAttenteActivationServiceCommunication, TObjetInterfacable,
                  IAbonneCommunication, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TConditionAttenteArretServiceCommunication, TObjetInterfacable,
                  IConditionFinDAttente)

namespace {

// Between two looks at the channels' inactivity, in milliseconds (the channels' own delay is
// minutes long).
constexpr int64_t KIntervalleVerificationInactivite = 1000;

// The sequencer's command operation: whatever its code and byte count, it runs the actions
// queued for the communication thread.
class TParamCommandeTraiterActions : public TParamOperationOverlapped {
    KT_CLASSE(TParamCommandeTraiterActions, TParamOperationOverlapped)
public:
    explicit TParamCommandeTraiterActions(TThreadCommunication* AThread) : FThread(AThread) {}
    void TraiterFinOperation(int32_t, uint32_t) override { FThread->TraiterActions(); }

private:
    TThreadCommunication* FThread;
};

// The completion of a send that the main thread wrote itself, queued before the write so that
// it comes before any event that the write causes; void when the write did not complete.
class TActionEnvoiDirect : public TActionAbonneCommunication {
    KT_CLASSE(TActionEnvoiDirect, TActionAbonneCommunication)
public:
    TActionEnvoiDirect(THandleCanal ACanal, int32_t AIdEchange)
        : FCanal(ACanal), FIdEchange(AIdEchange) {}
    // One per direct send: the storage is reused on the thread.
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TActionEnvoiDirect>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TActionEnvoiDirect>::Rendre(AStockage, ATaille);
    }
    void Executer(IAbonneCommunication* AAbonne) override {
        if (FValide) AAbonne->TraiterEnvoiDonnees(FCanal, FIdEchange);
    }
    void Invalider() { FValide = false; }

private:
    THandleCanal FCanal;
    int32_t FIdEchange;
    bool FValide = true; // main thread only: the one that queues it and runs it
};

// The thread's queue as the sequencer proxy sees it.
class TDelegueAvecPileSequenceur : public TInterfacedObject,
                                   public virtual IAvecPileActionsSequenceurCommunication {
    KT_CLASSE(TDelegueAvecPileSequenceur, TInterfacedObject)
public:
    explicit TDelegueAvecPileSequenceur(TThreadCommunication* AThread) : FThread(AThread) {}
    void Empiler(TObjetEmpilable* AAction) override { FThread->Empiler(AAction); }

private:
    TThreadCommunication* FThread;
};

// A wait of the service that also runs the service's idle work: used while the service is
// being destroyed, when the application's idle turns no longer reach it.
class TConditionAvecTraitement : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionAvecTraitement, TObjetInterfacable)
public:
    TConditionAvecTraitement(IServiceKorva* AService, IConditionFinDAttente* ACondition)
        : TObjetInterfacable(true), FService(AService), FCondition(ACondition) {}
    bool EstAtteinte(bool AArretApplication, bool AInactif) override {
        if (FCondition->EstAtteinte(AArretApplication, AInactif)) return true;
        if (FService->Entrer()) {
            try {
                FService->Executer();
            } catch (...) {
                // Best-effort idle work: the wait must still test its condition.
            }
            FService->Sortir();
        }
        return FCondition->EstAtteinte(AArretApplication, AInactif);
    }

private:
    IServiceKorva* FService; // not counted: it is being destroyed
    Ref<IConditionFinDAttente> FCondition;
};

// Done once the function says so.
class TConditionFonction : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionFonction, TObjetInterfacable)
public:
    explicit TConditionFonction(std::function<bool()> AFonction)
        : TObjetInterfacable(true), FFonction(std::move(AFonction)) {}
    bool EstAtteinte(bool, bool) override { return FFonction(); }

private:
    std::function<bool()> FFonction;
};

} // namespace

KT_DEFINIR_CLASSE(TParamCommandeTraiterActions, TParamOperationOverlapped)
KT_DEFINIR_CLASSE(TActionEnvoiDirect, TActionAbonneCommunication)
KT_DEFINIR_CLASSE(TDelegueAvecPileSequenceur, TInterfacedObject,
                  IAvecPileActionsSequenceurCommunication)
KT_DEFINIR_CLASSE(TConditionAvecTraitement, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TConditionFonction, TObjetInterfacable, IConditionFinDAttente)

// --- TThreadCommunication ---------------------------------------------------------------------

TThreadCommunication::TThreadCommunication(IReveilThread* AReveilThreadService,
                                           IPointDAttacheCanauxCommunication* APointDAttache,
                                           IAbonneCommunication* AAbonneCommunication,
                                           bool AEncapsulerMessagesEnModeFlux)
    : TKtThread(AReveilThreadService, false), FAbonneCommunication(AAbonneCommunication) {
    // The wake-up reads FSequenceur: nothing can be queued before the proxy exists.
    FPiles = std::make_unique<TPilesActionsCommunication>([this] {
        if (FSequenceur != nullptr) FSequenceur->SignalerCommandes();
    });
    FSequenceur = Creer<TSequenceurCommunication>(APointDAttache, AAbonneCommunication,
                                                  AEncapsulerMessagesEnModeFlux);
    try {
        FSequenceur->SetParamCommandes(Creer<TParamCommandeTraiterActions>(this));
        FProxySequenceur = Creer<TProxySequenceurCommunication>(
            Ref<IAvecPileActionsSequenceurCommunication>(Creer<TDelegueAvecPileSequenceur>(this)));
    } catch (...) {
        FreeAndNil(FSequenceur);
        throw;
    }
}

TThreadCommunication::~TThreadCommunication() {
    // Free() stopped the body before the destructors: the queue is ours alone now.
    try {
        if (FAbonneCommunication) AnnulerActionsSequenceur(*FPiles, FAbonneCommunication.Get());
    } catch (...) {
        // Destructor: the cancelled actions' subscriber must not stop the release.
    }
    FreeAndNil(FProxySequenceur);
    // The command operation goes with the sequencer, which gives the end point's lock back.
    FreeAndNil(FSequenceur);
    FPiles.reset();
}

void TThreadCommunication::Empiler(TObjetEmpilable* AAction) {
    FPiles->Empiler(AAction);
}

void TThreadCommunication::TraiterActions() {
    ExecuterActionsSequenceur(*FPiles, FSequenceur);
}

void TThreadCommunication::Execute() {
    FSequenceur->Initialiser();
    try {
        FSequenceur->Boucler();
    } catch (...) {
        FSequenceur->Finaliser();
        throw;
    }
    FSequenceur->Finaliser();
}

// --- delegates of the service -------------------------------------------------------------------

// The events, run on the main thread from the subscriber queue, reach the service's handlers.
class TServiceCommunication::TDelegueAbonne : public TInterfacedObject,
                                              public virtual IAbonneCommunication {
    KT_CLASSE(TDelegueAbonne, TInterfacedObject)
public:
    explicit TDelegueAbonne(TServiceCommunication* AService) : FService(AService) {}

    void TraiterActivation() override { FService->TraiterActivation(); }
    void TraiterDesactivation() override { FService->TraiterDesactivation(); }
    void TraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal) override {
        FService->CanalOuvert(ACanal);
        IAbonneCommunication* abonnes = FService->Abonnes();
        if (abonnes) abonnes->TraiterOuvertureCanal(ACanal, ANomCanal);
    }
    void TraiterFermetureCanal(uint64_t ACanal) override {
        FService->CanalFerme(ACanal);
        IAbonneCommunication* abonnes = FService->Abonnes();
        if (abonnes) abonnes->TraiterFermetureCanal(ACanal);
    }
    void TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) override {
        IAbonneCommunication* abonnes = FService->Abonnes();
        if (abonnes) abonnes->TraiterEnvoiDonnees(ACanal, AIdEchange);
    }
    void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) override {
        IAbonneCommunication* abonnes = FService->Abonnes();
        if (abonnes) abonnes->TraiterReceptionDonnees(ACanal, ADonnees);
    }
    void TraiterErreur(uint64_t ACanal, const String& AMessage,
                       TypeGraviteErreurCommunication AGravite) override {
        IAbonneCommunication* abonnes = FService->Abonnes();
        if (abonnes) abonnes->TraiterErreur(ACanal, AMessage, AGravite);
    }
    void TraiterTrace(const String& ATrace) override {
        IAbonneCommunication* abonnes = FService->Abonnes();
        if (abonnes) abonnes->TraiterTrace(ATrace);
    }

private:
    TServiceCommunication* FService; // our owner
};

class TServiceCommunication::TDelegueAvecPile : public TInterfacedObject,
                                                public virtual IAvecPileActionsAbonneCommunication {
    KT_CLASSE(TDelegueAvecPile, TInterfacedObject)
public:
    explicit TDelegueAvecPile(TServiceCommunication* AService) : FService(AService) {}
    // Communication thread.
    void Empiler(TObjetEmpilable* AAction) override { FService->EmpilerActionAbonne(AAction); }

private:
    TServiceCommunication* FService; // outlives every thread it starts
};

KT_DEFINIR_CLASSE_NOMMEE(TServiceCommunication::TDelegueAbonne, u"TDelegueAbonne",
                         TInterfacedObject, IAbonneCommunication)
KT_DEFINIR_CLASSE_NOMMEE(TServiceCommunication::TDelegueAvecPile, u"TDelegueAvecPile",
                         TInterfacedObject, IAvecPileActionsAbonneCommunication)

// --- TServiceCommunication ----------------------------------------------------------------------

TServiceCommunication::TServiceCommunication(IAttente* AAttente)
    : TObjetInterfacable(true), FAttente(AAttente) {
    FPilePropre = std::make_unique<TPileInvocationsMultiples>();
    FPileInvocations = FPilePropre.get();
    TServiceCommunication::SetInvocateurAbonnes(
        TInvocateurMultiple::Creer<IAbonneCommunication>(geiPoursuivre, FPileInvocations).Get());
    FInvocateurDemandesDifferees = TInvocateurMultiple::Creer<IAbonneServiceAvecDemandesDifferees>(
        geiPoursuivre, FPileInvocations);
    FDelegueAbonne = Ref<IAbonneCommunication>(Creer<TDelegueAbonne>(this));
    FDelegueAvecPile = Ref<IAvecPileActionsAbonneCommunication>(Creer<TDelegueAvecPile>(this));
}

TServiceCommunication::~TServiceCommunication() {
    // The invokers may use the own queue until they go.
    TServiceCommunication::SetInvocateurAbonnes(nullptr);
    FInvocateurDemandesDifferees = nullptr;
}

bool TServiceCommunication::EstActif() {
    return FActif || TravailEnAttente();
}

void TServiceCommunication::SetActif(bool AActif) {
    Activer(AActif);
    if (AActif || !TravailEnAttente()) return;
    Ref<IConditionFinDAttente> condition(Creer<TConditionAttenteArretServiceCommunication>(
        static_cast<IServiceCommunication*>(this)));
    Attendre(condition.Get(), 0);
}

bool TServiceCommunication::Executer() {
    struct TDans {
        bool& Drapeau;
        bool Avant;
        ~TDans() { Drapeau = Avant; }
    } dans{FDansExecution, std::exchange(FDansExecution, true)};
    if (FPileInvocations != nullptr) FPileInvocations->Traiter();
    if (FDemandesDifferees[oedExecuterAvantTraitements]) {
        FDemandesDifferees[oedExecuterAvantTraitements] = false;
        if (FInvocateurDemandesDifferees)
            FInvocateurDemandesDifferees->Invocateur()->ExecuterDemandesDifferees(
                oedExecuterAvantTraitements);
    }
    TraiterActionsAbonne();
    if (FDemandesDifferees[oedExecuterApresTraitements]) {
        FDemandesDifferees[oedExecuterApresTraitements] = false;
        if (FInvocateurDemandesDifferees)
            FInvocateurDemandesDifferees->Invocateur()->ExecuterDemandesDifferees(
                oedExecuterApresTraitements);
    }
    if (FAvecReveilSurInactivite && FInvocateurDemandesDifferees) {
        // A channel's inactivity counts in minutes: a look each second serves as well as one
        // each run, which asked every channel once per message.
        const auto maintenant = static_cast<int64_t>(KtTickCount::TickCount());
        if (FDerniereVerificationInactivite < 0 ||
            maintenant - FDerniereVerificationInactivite >= KIntervalleVerificationInactivite) {
            FDerniereVerificationInactivite = maintenant;
            FInvocateurDemandesDifferees->Invocateur()->VerifierInactivite();
        }
    }
    return !TravailEnAttente();
}

bool TServiceCommunication::Entrer() {
    ++FCompteurEntrees;
    return true;
}

void TServiceCommunication::Sortir() {
    --FCompteurEntrees;
}

void TServiceCommunication::SetPileInvocations(TPileInvocationsMultiples* APile) {
    FPileInvocations = APile;
}

Ref<TypeInvocateurAbonnesCommunication> TServiceCommunication::GetInvocateurAbonnes() {
    return FInvocateurAbonnes;
}

void TServiceCommunication::SetInvocateurAbonnes(TypeInvocateurAbonnesCommunication* AInvocateur) {
    // The old fan-out goes after the new one is in place: a delivery it makes meanwhile
    // finds a consistent pair.
    Ref<IAbonneCommunication> abonnes = AInvocateur ? AInvocateur->Invocateur() : nullptr;
    const Ref<TypeInvocateurAbonnesCommunication> ancien = std::move(FInvocateurAbonnes);
    const Ref<IAbonneCommunication> ancienneDiffusion = std::move(FAbonnes);
    FInvocateurAbonnes = AInvocateur;
    FAbonnes = std::move(abonnes);
}

Ref<TypeInvocateurDemandesDifferees> TServiceCommunication::GetInvocateurDemandesDifferees() {
    return FInvocateurDemandesDifferees;
}

void TServiceCommunication::SetInvocateurDemandesDifferees(
    TypeInvocateurDemandesDifferees* AInvocateur) {
    FInvocateurDemandesDifferees = AInvocateur;
}

void TServiceCommunication::Attendre(IConditionFinDAttente* ACondition,
                                     int64_t ADelaiMaxAvantVerif) {
    if (!FEnDestruction) {
        FAttente->Attendre(ACondition, ADelaiMaxAvantVerif);
        return;
    }
    Ref<IConditionFinDAttente> condition(
        Creer<TConditionAvecTraitement>(static_cast<IServiceKorva*>(this), ACondition));
    FAttente->Attendre(condition.Get(), ADelaiMaxAvantVerif);
}

void TServiceCommunication::Activer(bool AActif) {
    if (AActif == FActif) return;
    auto* objetCondition = Creer<TConditionAttenteActivationServiceCommunication>(AActif);
    Ref<IAbonneCommunication> abonne(objetCondition);
    Ref<IConditionFinDAttente> condition(objetCondition);
    // Without invoker the events reach no subscriber: the condition is told directly.
    Ref<TypeInvocateurAbonnesCommunication> invocateur = FInvocateurAbonnes;
    struct TAbonnement {
        TServiceCommunication* Service;
        Ref<TypeInvocateurAbonnesCommunication> Invocateur;
        Ref<IAbonneCommunication> Abonne;
        Ref<IAbonneCommunication> DirectPrecedent;
        ~TAbonnement() {
            if (Invocateur)
                Invocateur->Desabonner(Abonne);
            else
                Service->FConditionDirecte = DirectPrecedent;
        }
    } abonnement{this, invocateur, abonne, FConditionDirecte};
    if (invocateur)
        invocateur->Abonner(abonne, false);
    else
        FConditionDirecte = abonne;

    if (AActif) {
        FDernierArretForce = false;
        DemarrerCommunication();
        // Done at the activation event: a connection that fails afterwards (a client whose
        // server is absent) is heard by the subscribers as an error, then the deactivation.
        Attendre(condition.Get(), 0);
        objetCondition->LeverErreur();
        return;
    }
    FDernierArretForce = false;
    DemanderArretCommunication(false);
    objetCondition->DefinirDelaiMax(FDelaiArretNonForce);
    Attendre(condition.Get(), FDelaiArretNonForce);
    if (!FActif) return;
    // A write still pending kept the channel: the stop is forced, and said so.
    FDernierArretForce = true;
    DemanderArretCommunication(true);
    objetCondition->DefinirDelaiMax(0);
    Attendre(condition.Get(), 0);
    SignalerErreur(RS_ArretCommunicationForce);
}

void TServiceCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, TBytes& ADonnees,
                                                 int32_t AIdEchange) {
    TTamponEnvoi tampon(std::move(ADonnees));
    ADonnees.clear();
    EnvoyerDonnees(ACanal, std::move(tampon), AIdEchange);
}

void TServiceCommunication::DemanderExecutionDifferee(
    TypeOptionExecutionDemandeDiffereeService AOption) {
    if (AOption <= oedExecuterApresTraitements) FDemandesDifferees[AOption] = true;
}

int32_t TServiceCommunication::NouvelIdEchange() {
    if (FCompteurIdEchange == std::numeric_limits<int32_t>::max()) FCompteurIdEchange = 0;
    return ++FCompteurIdEchange;
}

void TServiceCommunication::DemarrerCommunication() {
    if (TServicesApplication::GetArretEnCours(dsiIdle)) throw Exception(RS_ArretApplication);
}

void TServiceCommunication::TraiterActivation() {
    FActif = true;
    if (FConditionDirecte) FConditionDirecte->TraiterActivation();
    if (IAbonneCommunication* abonnes = Abonnes()) abonnes->TraiterActivation();
    if (FAvecReveilSurInactivite) FAttente->ActiverReveilSurInactiviteLongue();
}

void TServiceCommunication::TraiterDesactivation() {
    if (FActif) {
        if (FAvecReveilSurInactivite) FAttente->DesactiverReveilSurInactiviteLongue();
        FActif = false;
    }
    if (FConditionDirecte) FConditionDirecte->TraiterDesactivation();
    if (IAbonneCommunication* abonnes = Abonnes()) abonnes->TraiterDesactivation();
}

void TServiceCommunication::SignalerErreur(const String& AMessage) {
    if (FConditionDirecte)
        FConditionDirecte->TraiterErreur(CANAL_INVALIDE, AMessage, gecPonctuelle);
    if (IAbonneCommunication* abonnes = Abonnes())
        abonnes->TraiterErreur(CANAL_INVALIDE, AMessage, gecPonctuelle);
}

bool TServiceCommunication::TravailEnAttente() {
    return FDemandesDifferees[oedExecuterAvantTraitements] ||
           FDemandesDifferees[oedExecuterApresTraitements];
}

// --- TServiceCommPointDAttache ------------------------------------------------------------------

TServiceCommPointDAttache::TServiceCommPointDAttache(
    IPointDAttacheCanauxCommunication* APointDAttache, IAttente* AAttente,
    bool AEncapsulerMessagesEnModeFlux)
    : TServiceCommunication(AAttente), FPointDAttache(APointDAttache),
      FEncapsulerMessagesEnModeFlux(AEncapsulerMessagesEnModeFlux), FReveilThread(AAttente) {
    FAvecReveilSurInactivite = FPointDAttache->AvecVerificationInactivite();
    Supports(AAttente, FAttenteSources);
    // The drained flag follows the outer queue under its lock.
    FPiles = std::make_unique<TPilesActionsCommunication>(
        [this] { FReveilThread->Reveiller(this); }, [this] { FPileVidee = false; },
        [this] { FPileVidee = true; });
}

TServiceCommPointDAttache::~TServiceCommPointDAttache() {
    FEnDestruction = true;
    try {
        SetActif(false);
        // Started and not yet active: stopped at once.
        if (FThread != nullptr) {
            DemanderArretCommunication(true);
            Ref<IConditionFinDAttente> condition(
                Creer<TConditionFonction>([this] { return FThread == nullptr; }));
            Attendre(condition.Get(), 0);
        }
    } catch (...) {
        // Destructor: a failed stop must not keep the rest from being released.
    }
    RetirerSources();
    // Events that nobody will receive any more.
    FPiles.reset();
}

Ref<IServiceCommunication>
TServiceCommPointDAttache::CreerService(IPointDAttacheCanauxCommunication* APointDAttache,
                                        IAttente* AAttente, bool AEncapsulerMessagesEnModeFlux) {
    return Ref<IServiceCommunication>(
        Creer<TServiceCommPointDAttache>(APointDAttache, AAttente, AEncapsulerMessagesEnModeFlux));
}

void TServiceCommPointDAttache::DemarrerCommunication() {
    inherited::DemarrerCommunication();
    if (FThread != nullptr) return;
    Ref<IAbonneCommunication> proxy = TProxyAbonneCommunication::CreerAbonne(FDelegueAvecPile);
    FThread = Creer<TThreadCommunication>(FReveilThread.Get(), FPointDAttache.Get(), proxy.Get(),
                                          FEncapsulerMessagesEnModeFlux);
    try {
        FThread->Start();
    } catch (...) {
        FreeAndNil(FThread);
        throw;
    }
}

void TServiceCommPointDAttache::DemanderArretCommunication(bool AForcerFermeture) {
    if (FThread == nullptr) return;
    FThread->Sequenceur()->InterdireEcrituresDirectes();
    FThread->ProxySequenceur()->DemanderArret(AForcerFermeture);
}

void TServiceCommPointDAttache::EnvoyerDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees,
                                               int32_t AIdEchange) {
    if (FThread == nullptr) return;
    TSequenceurCommunication* sequenceur = FThread->Sequenceur();
    String refus;
    if (!sequenceur->EncadrerEnvoi(ADonnees, refus)) {
        FPiles->Empiler(Creer<TActionTraiterErreur>(ACanal, refus, gecPonctuelle), !FDansExecution);
        return;
    }
    // The completion, queued under the sequencer's lock just before this thread writes, so
    // that every send written here has one; run by this thread only, after this call.
    struct TEnvoi {
        TServiceCommPointDAttache* Service;
        THandleCanal Canal;
        int32_t IdEchange;
        TActionEnvoiDirect* Fin = nullptr;
        bool ReveilDu = false;
    } envoi{this, ACanal, AIdEchange};
    const auto avantEcriture = [](void* AEnvoi) {
        auto& e = *static_cast<TEnvoi*>(AEnvoi);
        e.Fin = Creer<TActionEnvoiDirect>(e.Canal, e.IdEchange);
        e.ReveilDu = e.Service->FPiles->EmpilerDuReceveur(e.Fin);
    };
    const auto resultat = sequenceur->EcrireDirectement(
        ACanal, ADonnees, AIdEchange != 0 ? +avantEcriture : nullptr, &envoi);
    // Outside the sequencer's lock. From within an idle run of the service, that run ends
    // with work pending and the idle turn comes again: no wake-up needed.
    if (envoi.ReveilDu && !FDansExecution) FPiles->Reveiller();
    if (resultat == TSequenceurCommunication::redEcrit) return;
    if (envoi.Fin != nullptr) envoi.Fin->Invalider();
    FThread->ProxySequenceur()->EnvoyerTrame(ACanal, std::move(ADonnees), AIdEchange);
}

void TServiceCommPointDAttache::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                       TypeGraviteErreurCommunication AGravite) {
    if (FThread == nullptr) return;
    FThread->Sequenceur()->InterdireEcritureDirecte(ACanal);
    FThread->ProxySequenceur()->DemanderFermetureCanal(ACanal, ARaison, AGravite);
}

void TServiceCommPointDAttache::TraiterDesactivation() {
    if (FThread != nullptr) LibererThread();
    inherited::TraiterDesactivation();
}

void TServiceCommPointDAttache::LibererThread() {
    RetirerSources();
    TThreadCommunication* thread = std::exchange(FThread, nullptr);
    thread->WaitFor();
    std::unique_ptr<Exception> erreur(thread->GetExceptionNonGeree(true, false));
    if (erreur) SignalerErreur(erreur->Message);
    try {
        thread->Free();
    } catch (const Exception& e) {
        SignalerErreur(e.Message);
    }
}

void TServiceCommPointDAttache::EmpilerActionAbonne(TObjetEmpilable* AAction) {
    FPiles->Empiler(AAction);
}

void TServiceCommPointDAttache::TraiterActionsAbonne() {
    RendreSourcesDifferees();
    ExecuterActionsAbonne(*FPiles, FDelegueAbonne.Get());
    // A thread that ended without its deactivation being delivered.
    if (FThread != nullptr && FThread->Finished() && FPileVidee && FPiles->PileInterneVide())
        TraiterDesactivation();
}

bool TServiceCommPointDAttache::TravailEnAttente() {
    // A loan kept past its wait keeps the idle runs coming until one gives it back.
    return inherited::TravailEnAttente() || !FPiles->PileInterneVide() || !FPileVidee ||
           (FRendusDifferes && !FAttente->EstEnAttente());
}

// --- reads on the main thread -------------------------------------------------------------------

// One open channel as a source of the waiting service: lent to this thread while it sleeps.
class TServiceCommPointDAttache::TSourceCanal : public TObjetInterfacable,
                                                public virtual ISourceAttente {
    KT_CLASSE(TSourceCanal, TObjetInterfacable)
public:
    TSourceCanal(TServiceCommPointDAttache* AService, THandleCanal ACanal)
        : TObjetInterfacable(true), FService(AService), FCanal(ACanal),
          FObjet(reinterpret_cast<plateforme::HANDLE>(static_cast<uintptr_t>(ACanal))) {}

    plateforme::TObjetAttente* PreparerSommeil() override {
        if (!FPrete && FService->FThread != nullptr)
            FPrete = FService->FThread->Sequenceur()->PreterLectureDirecte(FCanal);
        // Watched again: the end of this wait comes back here.
        FRenduDiffere = false;
        return FPrete ? &FObjet : nullptr;
    }
    void Servir() override {
        if (FPrete) FPrete = FService->LireCanalDirectement(FCanal);
    }
    // The loan outlives the wait: the next call's wait would take it again at once (two
    // changes of the port's watch per call). It goes back at the service's first idle run
    // outside a wait, which comes before this thread sleeps elsewhere.
    void FinirAttente() override {
        if (!FPrete) return;
        FRenduDiffere = true;
        FService->FRendusDifferes = true;
    }
    // Outside a wait: the port reads the channel again.
    void Rendre() {
        FRenduDiffere = false;
        if (!std::exchange(FPrete, false) || FService->FThread == nullptr) return;
        FService->FThread->Sequenceur()->RendreLectureDirecte(FCanal);
    }
    bool RenduDiffere() const { return FRenduDiffere; }

private:
    TServiceCommPointDAttache* FService; // removes its sources before its thread goes
    THandleCanal FCanal;
    plateforme::TAttenteDescripteur FObjet;
    bool FPrete = false;
    bool FRenduDiffere = false; // lent while no wait watches it
};

KT_DEFINIR_CLASSE_NOMMEE(TServiceCommPointDAttache::TSourceCanal, u"TSourceCanal",
                         TObjetInterfacable, ISourceAttente)

void TServiceCommPointDAttache::CanalOuvert(THandleCanal ACanal) {
    if (!FAttenteSources || FThread == nullptr) return;
    CanalFerme(ACanal);
    auto* canal = Creer<TSourceCanal>(this, ACanal);
    Ref<ISourceAttente> source(canal);
    FAttenteSources->AjouterSource(source.Get());
    FSources.emplace(ACanal, TSource{std::move(source), canal});
}

void TServiceCommPointDAttache::CanalFerme(THandleCanal ACanal) {
    const auto it = FSources.find(ACanal);
    if (it == FSources.end()) return;
    const TSource source = std::move(it->second);
    FSources.erase(it);
    FAttenteSources->RetirerSource(source.Source.Get());
    source.Canal->Rendre();
}

void TServiceCommPointDAttache::RendreSourcesDifferees() {
    if (!FRendusDifferes || FAttente->EstEnAttente()) return;
    FRendusDifferes = false;
    for (auto& [canal, source] : FSources)
        if (source.Canal->RenduDiffere()) source.Canal->Rendre();
}

void TServiceCommPointDAttache::RetirerSources() {
    while (!FSources.empty())
        CanalFerme(FSources.begin()->first);
    FRendusDifferes = false;
}

bool TServiceCommPointDAttache::LireCanalDirectement(THandleCanal ACanal) {
    // Queued as the thread's events are, without a wake-up: the wait's next turn runs them.
    const auto resultat =
        FThread->Sequenceur()->LireDirectement(ACanal, [this, ACanal](TBytes& ATrame) {
            FPiles->EmpilerDuReceveur(Creer<TActionTraiterReceptionDonnees>(ACanal, ATrame));
        });
    return resultat != TSequenceurCommunication::rldRendu;
}

// --- TConditionAttenteActivationServiceCommunication ------------------------------------------

TConditionAttenteActivationServiceCommunication::TConditionAttenteActivationServiceCommunication(
    bool AActivation)
    : TObjetInterfacable(true), FActivation(AActivation) {}

void TConditionAttenteActivationServiceCommunication::AjouterErreur(const String& AMessage) {
    if (!FTexteErreur.empty()) FTexteErreur += u"\r\n";
    FTexteErreur += AMessage;
    FAvecErreur = true;
}

void TConditionAttenteActivationServiceCommunication::TraiterActivation() {
    if (FActivation) FTermine = true;
}

void TConditionAttenteActivationServiceCommunication::TraiterErreur(
    uint64_t, const String& AMessage, TypeGraviteErreurCommunication) {
    if (FActivation && !FTermine) AjouterErreur(AMessage);
}

void TConditionAttenteActivationServiceCommunication::TraiterDesactivation() {
    if (FTermine) return;
    if (FActivation && !FAvecErreur) AjouterErreur(RS_EchecOuvertureCanal);
    FTermine = true;
}

bool TConditionAttenteActivationServiceCommunication::EstAtteinte(bool AArretApplication, bool) {
    if (!FTermine) {
        if (FActivation && AArretApplication) {
            AjouterErreur(RS_ArretApplication);
            FTermine = true;
        } else if (FEcheance != 0 && KtTickCount::TickCount() > FEcheance) {
            AjouterErreur(RS_DelaiOuvertureCanalDepasse);
            FTermine = true;
        }
    }
    return FTermine;
}

void TConditionAttenteActivationServiceCommunication::DefinirDelaiMax(int64_t ADelai) {
    FEcheance = ADelai > 0 ? KtTickCount::TickCount() + static_cast<uint64_t>(ADelai) : 0;
    FTermine = false;
}

void TConditionAttenteActivationServiceCommunication::LeverErreur() {
    if (FAvecErreur) throw Exception(FTexteErreur);
}

// --- TConditionAttenteArretServiceCommunication ---------------------------------------------

TConditionAttenteArretServiceCommunication::TConditionAttenteArretServiceCommunication(
    IServiceCommunication* AService)
    : TObjetInterfacable(true), FService(AService) {}

bool TConditionAttenteArretServiceCommunication::EstAtteinte(bool, bool) {
    return !FService->EstActif() || FService->GetActif();
}

// --- registration -------------------------------------------------------------------------------

namespace ServiceCommunication {

void Recenser(IServiceCommunication* AService) {
    TServicesApplication::Ajouter(AService, dsiIdle, psiIndifferent, false);
}

bool Retirer(IServiceCommunication* AService) {
    return TServicesApplication::Enlever(AService);
}

void Initialiser() {
    plateforme::DeclarerInterfaceInvocable<IAbonneServiceAvecDemandesDifferees>();
}

} // namespace ServiceCommunication
