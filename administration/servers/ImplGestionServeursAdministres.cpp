/*
 * Keeps the console's map of administered servers in step with its source: one fixed remote
 * address, the remote list, or the persisted list of local servers. Demarrer picks the source;
 * later changes come from the list's subscriber or from the pipe signals. Host names are resolved
 * on worker threads, and the answers come back as jobs in FTravaux, which the main loop runs in
 * short slices. The map, the jobs and the entities belong to the main thread. Arreter ends the
 * resolver, drops the jobs, then removes the entities.
 */
#include "administration/servers/ImplGestionServeursAdministres.h"

#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "administration/servers/I_InstanciateurGestionServeurAdministre.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "application/ConfigAdminServicesWindows.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "communication/InvocateurMultiple.h"
#include "communication/UtilitairesWinsock.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/text/KtFactoryGUID.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Thread.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"
#include "windows/I_JournalEvenements.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

KT_CHAINE_RESSOURCE(RS_ConfirmationSuppressionServeurADistance,
                    u"Confirmez-vous la suppression de l'administration à distance de ce "
                    u"serveur ?");
KT_CHAINE_RESSOURCE(RS_ConfirmationSuppressionServeurSansSWin,
                    u"Confirmez-vous la suppression de ce serveur ?");
KT_CHAINE_RESSOURCE(RS_ConfirmationSuppressionServeurAvecSWin,
                    u"Confirmez-vous la suppression de ce serveur ainsi que le service windows "
                    u"associé ?");
KT_CHAINE_RESSOURCE(RS_ExecutableCompatibleIntrouvable,
                    u"Impossible de trouver un exécutable compatible.\r\nVeuillez réinstaller "
                    u"l'applicatif");
KT_CHAINE_RESSOURCE(RS_PatienceDemarrageApplication,
                    u"Veuillez patienter pendant le démarrage de l'application");
KT_CHAINE_RESSOURCE(RS_AucunServeurDemarre_DS,
                    u"Aucun serveur n'a répondu dans les %d ms après l'installation de %s.");

KT_DEFINIR_CLASSE(TAbonneListeServeursAdministresADistance, TObjetInterfacable,
                  IAbonneListeServeursAdministresADistance)
KT_DEFINIR_CLASSE(TGestionServeursAdministres, TObjetInterfacable, IGestionServeursAdministres)

namespace {

// Both delays are in milliseconds. AjouterServeurLocal polls in steps of 200 for up to 15000,
// which is about 75 turns when each step lasts its full time.
constexpr uint64_t KDelaiApparitionServeurLocal = 15000;
constexpr uint64_t KPasAttenteServeurLocal = 200;
// The one answer of MessageConfirmation that lets an operation go on; any other value counts as a
// refusal.
constexpr int32_t KReponseOui = 6;
// The key of the single entity in mono-server mode, where no list gives an identifier.
constexpr const Char* KCleMonoServeur = u"tcp";
// Enough threads that a few slow names do not hold the others back.
constexpr int KThreadsResolution = 8;
// The share of a turn of the main loop given to the pending work.
constexpr auto KBudgetTravaux = std::chrono::milliseconds(4);

// Used when no resolution function was supplied. It blocks, so it runs on a resolver thread; both
// address families are asked for, and an IPv4 address is preferred among the results. An exception
// is left to Servir, which turns it into a failed answer.
sockaddr_storage ResoudreParDefaut(const String& AHote, uint16_t APort) {
    const std::vector<sockaddr_storage> adresses =
        UtilitairesWinsock::ResoudreAdresses(AHote, IntToStr(APort), 0, AF_UNSPEC, SOCK_STREAM, 0);
    return UtilitairesWinsock::ChoisirAdresseIPv4DePreference(adresses);
}

// A literal IPv4 or IPv6 address with its port; false for a host name.
bool AdresseLitterale(const String& AHote, uint16_t APort, sockaddr_storage& AAdresse) {
    if (UtilitairesWinsock::TryChaineVersAdresse(AF_INET, AHote, AAdresse)) {
        // The port is set separately in each branch, because its place in the structure depends on
        // the family.
        UtilitairesWinsock::SetPortIPv4(AAdresse, APort);
        return true;
    }
    if (UtilitairesWinsock::TryChaineVersAdresse(AF_INET6, AHote, AAdresse)) {
        UtilitairesWinsock::SetPortIPv6(AAdresse, APort);
        return true;
    }
    // Cleared again in case a failed parse wrote into it: the caller builds the waiting entity's
    // factory on this value, and family 0 stands for no address yet.
    AAdresse = sockaddr_storage{};
    return false;
}

// Does nothing when the extension dictionary holds no journal, so callers need not test for one.
void Journaliser(const String& ATexte) {
    Ref<IJournalEvenements> journal;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(journal) && journal)
        journal->EcrireEvenement(u"Administration", RS_PrioriteWarning, u"Serveurs administrés",
                                 ATexte);
}

// Holds while the tick has not reached the deadline.
class TConditionEcheance : public TObjetInterfacable, public virtual IConditionFinDAttente {
public:
    explicit TConditionEcheance(uint64_t AEcheance)
        : TObjetInterfacable(true), FEcheance(AEcheance) {}
    // True from the deadline on: with a deadline of 1200 it answers false at tick 1199 and true at
    // 1200. The two arguments play no part.
    bool EstAtteinte(bool, bool) override { return KtTickCount::TickCount() >= FEcheance; }

private:
    uint64_t FEcheance;
};

// Puts an addition told by the remote list off to a later turn of the main loop. The counted
// reference keeps the set alive until then; if the set was stopped meanwhile,
// TraiterAjoutServeurADistance finds no resolver and returns.
class TTraitementDiffereAjoutServeurADistance : public TTraitementDiffere {
public:
    TTraitementDiffereAjoutServeurADistance(TGestionServeursAdministres* AGestion,
                                            const String& AIdentifiant)
        : TTraitementDiffere(u"AjoutServeurADistance"), FGestion(AGestion),
          FIdentifiant(AIdentifiant) {}
    bool Executer() override {
        // False adds the server now; True would post another treatment of this kind each time one
        // ran.
        FGestion->TraiterAjoutServeurADistance(FIdentifiant, false);
        return true;
    }

private:
    Ref<TGestionServeursAdministres> FGestion;
    String FIdentifiant;
};

} // namespace

// --- the resolver --------------------------------------------------------------------------

// A few threads that resolve host names; each answer comes back to the main thread through
// the run time's queue. The main thread never waits on a resolution, except at the end,
// for the one a thread is in.
class TGestionServeursAdministres::TResolveur
    : public std::enable_shared_from_this<TGestionServeursAdministres::TResolveur> {
public:
    using TSuite = std::function<void(bool, const sockaddr_storage&, const String&)>;

    // AResoudre may be empty: Servir then falls back on ResoudreParDefaut.
    explicit TResolveur(std::function<sockaddr_storage(const String&, uint16_t)> AResoudre)
        : FResoudre(std::move(AResoudre)) {}
    ~TResolveur() { Arreter(); }

    // Main thread.
    uint64_t Demander(const String& AHote, uint16_t APort, TSuite ASuite) {
        // The first identifier is 1, which leaves 0 to mean no pending request in the set's
        // Demande field.
        const uint64_t id = ++FDernierId;
        // The continuation stays on the main thread and only its identifier goes to the worker, so
        // FSuites needs no lock.
        FSuites.emplace(id, std::move(ASuite));
        {
            std::lock_guard<std::mutex> verrou(FVerrou);
            FDemandes.push_back({id, AHote, APort});
            // A thread is added while there are fewer threads than requests waiting or being
            // resolved, up to eight. With 2 threads both busy and this request queued, 2 < 1 + 2
            // starts a third. With 3 threads, 2 of them busy, 3 < 1 + 2 is false and the idle one
            // takes the request.
            if (FThreads.size() < static_cast<size_t>(KThreadsResolution) &&
                FThreads.size() < FDemandes.size() + FOccupes) {
                // The thread starts from a weak reference, so a thread not yet started does not
                // keep the resolver alive; if the resolver is gone by then, the thread just ends.
                std::weak_ptr<TResolveur> moi = weak_from_this();
                FThreads.emplace_back([moi] {
                    if (auto r = moi.lock()) r->Servir(std::move(r));
                });
            }
        }
        FCondition.notify_one();
        return id;
    }
    // Main thread: the answers not run yet are dropped, the threads end.
    void Arreter() {
        // An answer may already be in the main thread's queue. With its continuation gone,
        // Repondre finds nothing under its identifier and ignores it.
        FSuites.clear();
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> verrou(FVerrou);
            // Set under the lock, so that a thread that has just tested its wait condition cannot
            // fall asleep without seeing it.
            FArrete = true;
            FDemandes.clear();
            // The threads are taken out so that they are joined without the lock: a worker needs
            // FVerrou to end its turn, and joining while holding it would deadlock. A second
            // Arreter finds the list empty.
            threads.swap(FThreads);
        }
        FCondition.notify_all();
        for (std::thread& t : threads)
            if (t.joinable()) {
                // A thread cannot join itself, so it is detached when Arreter runs on one of the
                // workers.
                if (t.get_id() == std::this_thread::get_id())
                    t.detach();
                else
                    t.join();
            }
    }

private:
    struct TDemande {
        uint64_t Id;
        String Hote;
        uint16_t Port;
    };

    // A thread's body. It holds the resolver only while it works, so that the last owner
    // may be the set.
    void Servir(std::shared_ptr<TResolveur> AMoi) {
        std::weak_ptr<TResolveur> moi = AMoi;
        AMoi.reset();
        for (;;) {
            TDemande demande;
            std::function<sockaddr_storage(const String&, uint16_t)> resoudre;
            {
                std::unique_lock<std::mutex> verrou(FVerrou);
                // The condition is tested before sleeping, so a request queued before the thread
                // got here is served without waiting for a notification.
                FCondition.wait(verrou, [&] { return FArrete || !FDemandes.empty(); });
                if (FArrete) return;
                demande = std::move(FDemandes.front());
                FDemandes.pop_front();
                // Counted under the same lock as the removal from the queue: Demander sees the
                // request either waiting or busy, and its count of threads needed stays right.
                ++FOccupes;
                resoudre = FResoudre;
            }
            bool ok = true;
            sockaddr_storage adresse{};
            String erreur;
            // The resolution runs without the lock, so a slow name blocks neither Demander nor the
            // other threads. No exception may leave a thread's body, since that would end the
            // process; each becomes a failed answer with a text.
            try {
                adresse = resoudre ? resoudre(demande.Hote, demande.Port)
                                   : ResoudreParDefaut(demande.Hote, demande.Port);
            } catch (const Exception& e) {
                ok = false;
                erreur = e.Message;
            } catch (...) {
                ok = false;
                erreur = u"Échec de la résolution DNS du nom " + demande.Hote;
            }
            {
                std::lock_guard<std::mutex> verrou(FVerrou);
                --FOccupes;
                // Arreter has already cleared the continuations, so the answer would have no
                // receiver.
                if (FArrete) return;
            }
            const uint64_t id = demande.Id;
            // Queued without waiting: the main thread may be joining this very thread in Arreter,
            // and a worker that waited for it would deadlock. The weak reference makes a late
            // answer harmless once the resolver is gone.
            TThread::Queue(nullptr, [moi, id, ok, adresse, erreur] {
                if (auto r = moi.lock()) r->Repondre(id, ok, adresse, erreur);
            });
        }
    }
    // Main thread.
    void Repondre(uint64_t AId, bool AOk, const sockaddr_storage& AAdresse, const String& AErreur) {
        auto it = FSuites.find(AId);
        if (it == FSuites.end()) return;
        // Taken out of the map before the call, so that a continuation that changes FSuites,
        // through Demander or Arreter, does not touch the one being run.
        TSuite suite = std::move(it->second);
        FSuites.erase(it);
        suite(AOk, AAdresse, AErreur);
    }

    std::function<sockaddr_storage(const String&, uint16_t)> FResoudre;
    // Main thread only.
    std::map<uint64_t, TSuite> FSuites;
    uint64_t FDernierId = 0;
    // Under FVerrou.
    std::mutex FVerrou;
    std::condition_variable FCondition;
    std::deque<TDemande> FDemandes;
    std::vector<std::thread> FThreads;
    // Requests taken from the queue and still being resolved; added to the queue's size, it gives
    // the number of threads that would be useful.
    size_t FOccupes = 0;
    bool FArrete = false;
};

// --- the remote list's subscriber ----------------------------------------------------------

TAbonneListeServeursAdministresADistance::TAbonneListeServeursAdministresADistance(
    TGestionServeursAdministres* AGestion)
    : TObjetInterfacable(true), FGestion(AGestion) {}

void TAbonneListeServeursAdministresADistance::SurAjoutServeurAdministreADistance(
    String AIdentifiant) {
    // True puts the addition off to the main loop, whereas the modifications and removals below
    // are handled during the notice itself.
    if (FGestion) FGestion->TraiterAjoutServeurADistance(AIdentifiant, true);
}

void TAbonneListeServeursAdministresADistance::SurModificationServeurAdministreADistance(
    String AIdentifiant) {
    if (FGestion) FGestion->TraiterModificationServeurADistance(AIdentifiant);
}

void TAbonneListeServeursAdministresADistance::SurSuppressionServeurAdministreADistance(
    String AIdentifiant) {
    if (FGestion) FGestion->TraiterSuppressionServeurADistance(AIdentifiant);
}

// --- the set -------------------------------------------------------------------------------

TypeTextesGestionServeursAdministres TypeTextesGestionServeursAdministres::ParDefaut() {
    // Only the two removal texts are filled in; the other members keep their default values.
    TypeTextesGestionServeursAdministres textes;
    textes.MessageConfirmationSuppressionServeurSansSWin =
        String(RS_ConfirmationSuppressionServeurSansSWin);
    textes.MessageConfirmationSuppressionServeurAvecSWin =
        String(RS_ConfirmationSuppressionServeurAvecSWin);
    return textes;
}

TypeServicesGestionServeursAdministres& TGestionServeursAdministres::Services() {
    // One record for the whole program. Resoudre is copied when a set is built, so a change to it
    // reaches only the sets built later; the other functions are read at each use.
    static TypeServicesGestionServeursAdministres services;
    return services;
}

TGestionServeursAdministres::TGestionServeursAdministres(
    IInstanciateurGestionServeurAdministre* AInstanciateur, const String& ABaseNomsTubes,
    int32_t ANombreMaximumServeurs, const TypeTextesGestionServeursAdministres& ATextes,
    const TypeInfosAdministrationADistance& AAdministrationADistance,
    IListeServeursAdministresADistance* AListeServeursADistance,
    IGestionTraitementDiffere* AGestionTraitementDiffere,
    IInformationApplication* AInformationApplication, IAttente* AAttente,
    IDossierSpecial* ADossierSpecial, IRefJsonObject* AIdentite)
    : TObjetInterfacable(false), FInformationApplication(AInformationApplication),
      FAttente(AAttente), FDossierSpecial(ADossierSpecial), FInstanciateur(AInstanciateur),
      FListeServeursADistance(AListeServeursADistance),
      FGestionTraitementDiffere(AGestionTraitementDiffere),
      FAdministrationADistance(AAdministrationADistance),
      FNombreMaximumServeurs(ANombreMaximumServeurs), FTextes(ATextes) {
    FInvocateurAbonnes =
        TInvocateurMultiple::Creer<IAbonneGestionServeursAdministres>(geiPoursuivre);
    // Copied at construction; a missing list counts as inactive.
    FListeActive = FListeServeursADistance && FListeServeursADistance->GetActive();
    FResolveur = std::make_shared<TResolveur>(Services().Resoudre);
    // In the remote modes FPersistance and FSignalement stay null, and the tests on them elsewhere
    // turn the local work into nothing.
    if (EstModeLocal()) {
        FPersistance = std::make_unique<TPersistanceInfosServeursAdministres>(
            FInformationApplication.Get(), FDossierSpecial.Get(),
            FInformationApplication->GetIdComposant());
        // The object receives the set before this constructor has ended. That works because it
        // only posts the opening of its pipes to the idle queue, so no signal can come in yet.
        FSignalement = Creer<TGestionSignalementServeursAdministrables>(
            static_cast<IEnsembleServeursSignales*>(this), FGestionTraitementDiffere.Get(),
            ABaseNomsTubes, FAttente.Get(), AIdentite);
    }
    // A separate object subscribes in the set's place, so that Arreter can cut its link to the set
    // before it leaves the list's subscribers.
    FAbonneListe = Creer<TAbonneListeServeursAdministresADistance>(this);
    if (FListeServeursADistance)
        FListeServeursADistance->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneListeServeursAdministresADistance>(FAbonneListe.Get()), false);
}

TGestionServeursAdministres::~TGestionServeursAdministres() {
    // Arreter may have run already: it tests or empties whatever it releases, so a second run
    // finds nothing to do.
    Arreter();
    FPersistance.reset();
}

Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>>
TGestionServeursAdministres::GetInvocateurAbonnes() {
    return FInvocateurAbonnes;
}

TServeursAdministres TGestionServeursAdministres::GetServeurs() {
    TServeursAdministres serveurs;
    serveurs.reserve(FServeurs.size());
    for (const auto& [cle, tenu] : FServeurs)
        serveurs.push_back(tenu.Entite);
    return serveurs;
}

bool TGestionServeursAdministres::ExisteServeur(const String& ACle) {
    return FServeurs.count(ACle) != 0;
}

TGestionServeurAdministreSignale* TGestionServeursAdministres::TrouverServeur(const String& ACle) {
    // The answer is a plain pointer, good only while the entity is in the set. A caller that sends
    // notices or runs the message loop takes a counted reference first, as
    // ActualiserServeursSignales does.
    auto it = FServeurs.find(ACle);
    return it == FServeurs.end() ? nullptr : it->second.Entite.Get();
}

TypeEtatServeurAdministre TGestionServeursAdministres::GetEtatServeur(const String& ACle) {
    TGestionServeurAdministreSignale* serveur = TrouverServeur(ACle);
    return serveur ? serveur->GetEtat() : TypeEtatServeurAdministre{};
}

void TGestionServeursAdministres::Ajouter(const String& ACle,
                                          TGestionServeurAdministreSignale* AEntite,
                                          TFabriqueConnecteursClientsSockets* AFabrique) {
    // AFabrique is given for a remote server, whose address may come later, and is null for a
    // local one. An entry already under the key would be left as it is, so callers check the key
    // before they make an entity.
    TServeurTenu tenu;
    tenu.Entite = AEntite;
    tenu.Fabrique = AFabrique;
    FServeurs.emplace(ACle, std::move(tenu));
}

void TGestionServeursAdministres::Retirer(const String& ACle, bool ANotifier) {
    auto it = FServeurs.find(ACle);
    if (it == FServeurs.end()) return;
    // Kept until the end: the subscribers are told while it lives, and a counted snapshot
    // held elsewhere keeps it until that snapshot goes.
    Ref<TGestionServeurAdministreSignale> entite = it->second.Entite;
    if (ANotifier) FInvocateurAbonnes->Invocateur()->SurSuppressionServeur(entite.Get());
    // Looked up again, because a subscriber may have changed the map during the notice and the
    // iterator may no longer be valid. Comparing the entity leaves in place another one that took
    // the same key meanwhile.
    it = FServeurs.find(ACle);
    if (it != FServeurs.end() && it->second.Entite == entite) FServeurs.erase(it);
    // Released after the erase, so that nothing this call sets off can find the entity through the
    // map.
    entite->Liberer();
}

void TGestionServeursAdministres::Demarrer(TEntiteAdministrable* AEntiteListeServeursADistance) {
    FEntiteListeServeursADistance = AEntiteListeServeursADistance;
    if (EstModeMonoServeur()) {
        if (!AjouterServeurADistance(FAdministrationADistance.AdresseServeur,
                                     FAdministrationADistance.PortServeur, KCleMonoServeur,
                                     String(), String(), true))
            TerminerApplication();
    } else if (EstModeListeADistance()) {
        // In list order, a few at a time; an entry removed meanwhile is skipped (its removal
        // notice found nothing to drop).
        for (const TypeServeurAdministreADistance& entree : FListeServeursADistance->GetServeurs())
            FTravaux.push_back([this, id = entree.Identifiant] {
                TypeServeurAdministreADistance e;
                // The entry is read again when the job runs, so a name changed since the start is
                // taken into account; GetServeur raises when the identifier is gone.
                try {
                    e = FListeServeursADistance->GetServeur(id);
                } catch (const Exception&) {
                    return;
                }
                // A notice from the list may have brought this identifier in before the job ran,
                // and AjouterServeurADistance raises on a duplicate.
                if (!ExisteServeur(id))
                    AjouterServeurADistance(e.AdresseServeur, e.PortServeur, e.Identifiant, e.Nom,
                                            e.Description, false);
            });
        // Runs a first slice at once; what is left is posted to the main loop.
        TraiterTravaux();
    } else {
        // The first local fill sends no SurAjoutServeur, unlike the remote modes, where
        // AjouterServeurADistance sends it for each entity it makes.
        ActualiserServeursSignales(false);
    }
}

void TGestionServeursAdministres::TraiterTravaux() {
    // The time is tested after each job, so at least one runs even if it is long. With jobs of 3
    // ms, the second starts at 3, ends at 6, past the 4 ms budget, and the rest waits for a later
    // turn.
    const auto fin = std::chrono::steady_clock::now() + KBudgetTravaux;
    do {
        if (FTravaux.empty()) break;
        // Taken off the queue before it runs, since a job may add others or, through Arreter,
        // clear the queue.
        std::function<void()> travail = std::move(FTravaux.front());
        FTravaux.pop_front();
        try {
            travail();
        } catch (const Exception& e) {
            // A job that fails is logged and the following ones still run; otherwise one bad entry
            // would hold back the rest of the list.
            Journaliser(e.Message);
        }
    } while (std::chrono::steady_clock::now() < fin);
    PlanifierTravaux();
}

void TGestionServeursAdministres::PlanifierTravaux() {
    // FTravauxPostes allows one pending callback at a time, however many jobs arrive. A null
    // FJeton means that the set was stopped, and nothing more is posted.
    if (FTravaux.empty() || FTravauxPostes || !FGestionTraitementDiffere || !FJeton) return;
    FTravauxPostes = true;
    std::weak_ptr<int> jeton = FJeton;
    FGestionTraitementDiffere->AjouterCallback(
        [this, jeton] {
            // Must stay first: the callback holds a plain pointer to the set, and an expired token
            // means that the set was stopped and may have been freed.
            if (jeton.expired()) return;
            // Cleared before the slice runs; otherwise the PlanifierTravaux that ends the slice
            // would post nothing and the remaining jobs would stall.
            FTravauxPostes = false;
            TraiterTravaux();
        },
        true);
}

void TGestionServeursAdministres::TerminerApplication() {
    // The function supplied by the console's services comes first, then the VCL application; with
    // neither, nothing happens.
    const auto& terminer = TGestionServeurAdministreSignale::ServicesConsole().TerminerApplication;
    if (terminer)
        terminer();
    else if (Application)
        Application->Terminate();
}

void TGestionServeursAdministres::DemanderResolution(
    const String& ACle, const String& AHote, uint16_t APort,
    std::function<void(bool, const sockaddr_storage&, const String&)> ASuite) {
    // Stopped: the entity stays without address.
    if (!FResolveur) return;
    // Counts a resolution from its request until its job runs on the main loop, not merely until
    // the worker has its answer.
    ++FResolutionsEnCours;
    // The callbacks hold a plain pointer to the set. Arreter clears the resolver's continuations
    // and then the jobs, so neither runs after the set is stopped.
    const uint64_t id =
        FResolveur->Demander(AHote, APort,
                             [this, suite = std::move(ASuite)](bool AOk, const sockaddr_storage& A,
                                                               const String& AErreur) {
                                 // Answers come in bursts (the run time's queue runs them all
                                 // at once): taken with the other work, on the loop's turns.
                                 FTravaux.push_back([this, suite, AOk, A, AErreur] {
                                     --FResolutionsEnCours;
                                     suite(AOk, A, AErreur);
                                 });
                                 PlanifierTravaux();
                             });
    // The answer goes through the main thread's queue, so it cannot arrive before the identifier
    // is recorded here. In mono-server mode with a host name there is no entity yet, and nothing
    // is recorded.
    auto it = FServeurs.find(ACle);
    if (it != FServeurs.end()) it->second.Demande = id;
}

bool TGestionServeursAdministres::AjouterServeurADistance(const String& AHote, uint16_t APort,
                                                          const String& ACle, const String& ANom,
                                                          const String& ADescription,
                                                          bool AAfficherErreur) {
    // Checked before anything is created or asked of the resolver.
    if (ExisteServeur(ACle)) throw Exception(RS_DoublonsNonAutorises);
    sockaddr_storage adresse{};
    const bool litterale = AdresseLitterale(AHote, APort, adresse);

    // Captures copies, not references, because the mono-server path calls it from the resolver's
    // answer, long after this method has returned.
    auto creer = [this, AHote, ACle, ANom, ADescription](const sockaddr_storage& AAdresse) {
        Ref<TFabriqueConnecteursClientsSockets> fabrique(
            Creer<TFabriqueConnecteursClientsSockets>(AAdresse));
        TGestionServeurAdministreSignale* entite =
            FInstanciateur->Instancier(fabrique.Get(), String());
        // From here the map's reference keeps the entity; the code below uses the plain pointer.
        Ajouter(ACle, entite, fabrique.Get());
        entite->SetAdresseServeur(AHote);
        entite->SetIdentifiant(ACle);
        entite->SetLibelles(ANom, ADescription);
        // Sent last, because subscribers expect the entity to be in the set with its fields filled
        // in.
        FInvocateurAbonnes->Invocateur()->SurAjoutServeur(entite);
        return entite;
    };

    // A literal address skips this branch even in mono-server mode: there is no name to wait for,
    // so the entity enters the set at once.
    if (AAfficherErreur && !litterale) {
        // Nothing enters the set until the name is known: the error ends the console.
        DemanderResolution(
            ACle, AHote, APort,
            [this, ACle, creer](bool AOk, const sockaddr_storage& AAdresse, const String& AErreur) {
                if (!AOk) {
                    I_MessageSimple::MessageInformation(AErreur, String());
                    TerminerApplication();
                } else if (!ExisteServeur(ACle)) {
                    creer(AAdresse);
                }
            });
        // True means that the request was accepted, not that the name is known; a failure is shown
        // later, by the continuation.
        return true;
    }

    TGestionServeurAdministreSignale* entite = creer(adresse);
    if (!litterale) {
        // The entity waits without end point; the answer gives it its address and its first
        // attempt, unless it left the set meanwhile (or another took its key).
        DemanderResolution(ACle, AHote, APort,
                           [this, ACle, entite](bool AOk, const sockaddr_storage& AAdresse,
                                                const String& AErreur) {
                               // The captured pointer may refer to an entity freed since then. It
                               // is only compared until the map shows the same entity under the
                               // key, and used after that.
                               auto it = FServeurs.find(ACle);
                               if (it == FServeurs.end() || it->second.Entite.Get() != entite)
                                   return;
                               it->second.Demande = 0;
                               if (!AOk) {
                                   // The entity stays in the set without address and carries the
                                   // error text; no new resolution is asked for here.
                                   entite->SetDerniereErreur(AErreur);
                                   return;
                               }
                               // The order matters: the factory gets the address, a connector made
                               // earlier is brought up to date from the factory, and only then is
                               // the connection attempted.
                               it->second.Fabrique->SetAdresse(AAdresse);
                               if (entite->Connecteur())
                                   it->second.Fabrique->ActualiserConnecteur(entite->Connecteur());
                               entite->Connecter();
                           });
    }
    return true;
}

void TGestionServeursAdministres::TraiterAjoutServeurADistance(const String& AIdentifiant,
                                                               bool ADiffere) {
    // A null resolver means that the set was stopped. A treatment posted before the stop still
    // runs, because it holds the set, and must add nothing.
    if (!FListeServeursADistance || !FResolveur) return;
    if (ADiffere) {
        Ref<ITraitementDiffere> traitement(
            Creer<TTraitementDiffereAjoutServeurADistance>(this, AIdentifiant));
        FGestionTraitementDiffere->AjouterTraitement(traitement.Get(), true);
        return;
    }
    const TypeServeurAdministreADistance entree = FListeServeursADistance->GetServeur(AIdentifiant);
    AjouterServeurADistance(entree.AdresseServeur, entree.PortServeur, entree.Identifiant,
                            entree.Nom, entree.Description, false);
}

void TGestionServeursAdministres::TraiterModificationServeurADistance(const String& AIdentifiant) {
    TGestionServeurAdministreSignale* entite = TrouverServeur(AIdentifiant);
    // The entity may still be waiting for its job in FTravaux. The change is not lost, since that
    // job reads the entry from the list when it runs.
    if (!entite) return;
    const TypeServeurAdministreADistance entree = FListeServeursADistance->GetServeur(AIdentifiant);
    // Labels are enough: a new host or port arrives as a removal and an addition under another
    // identifier.
    entite->SetLibelles(entree.Nom, entree.Description);
}

void TGestionServeursAdministres::TraiterSuppressionServeurADistance(const String& AIdentifiant) {
    // Retirer does nothing for an unknown key, which covers an entry removed before its job made
    // an entity.
    Retirer(AIdentifiant, true);
}

void TGestionServeursAdministres::ActualiserServeursSignales(bool ANotifier) {
    if (!FPersistance) return;
    const TypeInfosServeurs infos = FPersistance->GetInfosServeursAdministres();
    const TypeVersion version = FInformationApplication->GetVersion();
    for (const TypeInfosServeurAdministre& entree : infos.InfosServeursSignales) {
        const String& cle = entree.IdentifiantServiceWindows;
        // The version decides what happens. With a console in 2.1, a known 2.1 server is refreshed
        // and connected, a known key now in 2.0 leaves the set, an unknown 2.1 server is added and
        // an unknown 2.0 one is ignored. An entity whose key is no longer in the persisted list is
        // left alone.
        const bool memeVersion = entree.Version == version;
        TGestionServeurAdministreSignale* entite = TrouverServeur(cle);
        if (entite && memeVersion) {
            // Kept during the update, because a subscriber told below may remove the server from
            // the set.
            Ref<TGestionServeurAdministreSignale> garde(entite);
            // Set without notification: when ANotifier is true, subscribers hear one
            // SurSignalement, after all the fields are up to date.
            entite->DefinirLibellesSansNotification(entree.Nom, entree.Descriptif);
            entite->SetCheminExecutable(entree.CheminCompletExe);
            entite->DefinirVersionApplication(entree.Version, entree.Plateforme,
                                              entree.PaysDistribution);
            if (ANotifier)
                entite->GetAbonnesGestionServeurAdministre()->Invocateur()->SurSignalement(entite);
            entite->Connecter();
        } else if (entite) {
            Retirer(cle, ANotifier);
        } else if (memeVersion) {
            Ref<IFabriqueConnecteursServicesCommunication> fabrique(
                Creer<TFabriqueConnecteursClientsTubesNommes>(entree.NomTubeNomme));
            // The persisted GUID becomes the entity's execution-context key, by which
            // AjouterServeurLocal recognises the server it has just installed.
            entite = FInstanciateur->Instancier(fabrique.Get(), entree.GUID);
            entite->SetIdentifiant(cle);
            entite->DefinirLibellesSansNotification(entree.Nom, entree.Descriptif);
            entite->SetIdentifiantServiceWindows(cle);
            entite->SetCheminExecutable(entree.CheminCompletExe);
            entite->DefinirVersionApplication(entree.Version, entree.Plateforme,
                                              entree.PaysDistribution);
            // Entered once its fields are set. The null factory is right for a local server: its
            // end point is a pipe name already known, with no address to fill in later.
            Ajouter(cle, entite, nullptr);
            if (ANotifier) FInvocateurAbonnes->Invocateur()->SurAjoutServeur(entite);
        }
    }
}

void TGestionServeursAdministres::SupprimerServeur(TGestionServeurAdministreSignale* AServeur,
                                                   bool AConfirmer) {
    if (!AServeur) return;
    String cle;
    bool tenu = false;
    // Searched by pointer, without using the entity, so one that has already left the set is
    // simply not found and the call does nothing.
    for (const auto& [c, t] : FServeurs)
        if (t.Entite.Get() == AServeur) {
            cle = c;
            tenu = true;
            break;
        }
    if (!tenu) return;
    // The confirmation box runs the message loop, during which a notice may take the server out of
    // the set; this reference keeps it usable afterwards.
    Ref<TGestionServeurAdministreSignale> garde(AServeur);

    if (EstModeListeADistance()) {
        if (AConfirmer &&
            I_MessageSimple::MessageConfirmation(String(RS_ConfirmationSuppressionServeurADistance),
                                                 String()) != KReponseOui)
            return;
        // The list's removal notice drops the entity.
        FListeServeursADistance->SupprimerServeur(cle);
        return;
    }
    // The single remote server is the console's whole purpose: it is not removed.
    if (EstModeMonoServeur()) return;

    const String service = AServeur->IdentifiantServiceWindows();
    // Asked once, so that the text the user confirms and the action taken below agree on whether
    // there is a service to delete.
    const bool installe = ServicesWindowsServeurAdministre::ServiceEstInstalle(service);
    if (AConfirmer && I_MessageSimple::MessageConfirmation(
                          installe ? FTextes.MessageConfirmationSuppressionServeurAvecSWin
                                   : FTextes.MessageConfirmationSuppressionServeurSansSWin,
                          String()) != KReponseOui)
        return;
    // The service goes first: if its deletion raises, the persisted entry and the entity both
    // stay, and the removal can be asked for again.
    if (installe) {
        const auto& supprimer = Services().SupprimerServiceWindows;
        if (supprimer)
            supprimer(service);
        else
            ConfigAdminServicesWindows::SupprimerService(service);
    }
    // Removed from the persisted list before the entity goes; otherwise the next
    // ActualiserServeursSignales would create the server again.
    if (FPersistance) FPersistance->SupprimerServeur(service);
    Retirer(cle, true);
}

bool TGestionServeursAdministres::PeutAjouterServeur() {
    // The test for a positive maximum comes before the cast, which would turn -1 into a huge
    // unsigned limit. With a maximum of 3, a set of 2 accepts another server and a set of 3 does
    // not.
    return EstModeLocal() && FNombreMaximumServeurs > 0 &&
           FServeurs.size() < static_cast<size_t>(FNombreMaximumServeurs);
}

size_t TGestionServeursAdministres::LongueurPrefixeCommun(const String& ACheminA,
                                                          const String& ADossierB) {
    size_t n = 0;
    const size_t max = std::min(ACheminA.size(), ADossierB.size());
    while (n < max && ACheminA[n] == ADossierB[n])
        ++n;
    // Cut back to the last slash, so that only whole folders count. /opt/app/bin/console and
    // /opt/apps/srv/ share the 8 characters /opt/app, whose last slash is at index 4: the answer
    // is 5, for /opt/.
    const size_t barre = ACheminA.substr(0, n).rfind(u'/');
    return barre == String::npos ? 0 : barre + 1;
}

String TGestionServeursAdministres::GetCheminExecutableCompatible() {
    const auto& cheminConsole = Services().CheminExecutableConsole;
    const String console = cheminConsole ? cheminConsole() : plateforme::CheminExecutable();
    const TypeVersion version = FInformationApplication->GetVersion();
    const TypePlateforme plateforme = FInformationApplication->GetPlateforme();

    std::vector<String> candidats;
    // Keeps an executable only if it has the console's own version and platform and its file still
    // exists. The set's entities are tried before the persisted executables, and a path found in
    // both is listed twice, which does not change the choice.
    auto retenir = [&](const String& AChemin, const TypeVersion& AVersion,
                       TypePlateforme APlateforme) {
        if (!AChemin.empty() && AVersion == version && APlateforme == plateforme &&
            plateforme::EntreeExiste(AChemin))
            candidats.push_back(AChemin);
    };
    for (const auto& [cle, tenu] : FServeurs)
        if (IInformationApplication* info = tenu.Entite->InformationApplication())
            retenir(tenu.Entite->CheminExecutable(), info->GetVersion(), info->GetPlateforme());
    if (FPersistance)
        for (const TypeInfosExecutable& e :
             FPersistance->GetInfosServeursAdministres().InfosExecutables)
            retenir(e.CheminCompletExe, e.Version, e.Plateforme);

    String choisi;
    size_t meilleur = 0;
    bool premier = true;
    for (const String& candidat : candidats) {
        const size_t barre = candidat.rfind(u'/');
        // The trailing slash is kept so that the last folder counts: against /opt/app/bin/console,
        // /opt/app/bin/ scores 13, but without its slash it would score only 9.
        const String dossier = barre == String::npos ? String() : candidat.substr(0, barre + 1);
        const size_t longueur = LongueurPrefixeCommun(console, dossier);
        // Picks the executable whose folder is nearest to the console's. The flag lets a first
        // candidate with nothing in common be chosen, and the strict comparison keeps the earliest
        // on a tie: lengths 5, 13, 13 give the second.
        if (premier || longueur > meilleur) {
            choisi = candidat;
            meilleur = longueur;
            premier = false;
        }
    }
    return choisi;
}

void TGestionServeursAdministres::AjouterServeurLocal(const String& AGuid) {
    // With an empty confirmation text the question is skipped and the addition goes on.
    if (!FTextes.MessageConfirmationAjoutServeur.empty() &&
        I_MessageSimple::MessageConfirmation(FTextes.MessageConfirmationAjoutServeur, String()) !=
            KReponseOui)
        return;
    const String chemin = GetCheminExecutableCompatible();
    if (chemin.empty()) {
        I_MessageSimple::MessageSansTitre(String(RS_ExecutableCompatibleIntrouvable));
        return;
    }
    // Kept while the waits run the loop (the console may stop the set meanwhile).
    Ref<IGestionServeursAdministres> garde(this);
    const TKtPatienceOptions options{KtPOInfinie};
    const auto& creerProgression =
        TGestionServeurAdministreSignale::ServicesConsole().CreerProgression;
    Ref<IProgression> progression =
        creerProgression
            ? creerProgression(options, String(RS_PatienceDemarrageApplication))
            : KtFichePatience::CreerProgression(options, String(RS_PatienceDemarrageApplication));
    if (progression) progression->Afficher();
    // Called when the server is found, on an exception and at the end; the reference is cleared
    // the first time, so the later calls do nothing.
    auto fermerProgression = [&] {
        if (!progression) return;
        progression->Masquer();
        progression = nullptr;
    };

    // This GUID is the link between the service installed here and the entity that appears in the
    // set later, compared in the loop below.
    const String guid = AGuid.empty() ? TKtFactoryGUID::CreateGUID() : AGuid;
    Ref<IFabriqueConnecteursServicesCommunication> fabrique(
        Creer<TFabriqueConnecteursClientsTubesNommes>(String()));
    // This entity never enters the set: it carries the executable's path and installs the service,
    // hence the factory without a pipe name. The entity the user will see is made by
    // ActualiserServeursSignales when the new server signals itself.
    Ref<TGestionServeurAdministreSignale> provisoire(
        FInstanciateur->Instancier(fabrique.Get(), guid));
    auto libererProvisoire = [&] {
        if (!provisoire) return;
        TGestionServeurAdministreSignale* p = provisoire.Get();
        // Cleared before Liberer, so that a second call returns at once.
        provisoire = nullptr;
        p->Liberer();
    };
    bool trouve = false;
    try {
        provisoire->SetCheminExecutable(chemin);
        provisoire->InstallerServiceWindows();
        // Taken after the installation, whose own duration therefore does not eat into the 15
        // seconds.
        const uint64_t echeance = KtTickCount::TickCount() + KDelaiApparitionServeurLocal;
        do {
            Ref<IConditionFinDAttente> pas(
                Creer<TConditionEcheance>(KtTickCount::TickCount() + KPasAttenteServeurLocal));
            // The wait lets the message loop run, and that is how the new server's signal gets
            // handled; a plain sleep would keep the entity from ever appearing.
            FAttente->Attendre(pas.Get(), KPasAttenteServeurLocal);
            // Walks a counted snapshot, since the set may change while ModifierLibelles runs. A
            // server with the right key that is still disconnected does not count, and the polling
            // goes on.
            for (const Ref<TGestionServeurAdministreSignale>& serveur : GetServeurs())
                if (serveur->CleContexte() == guid && !serveur->EstDeconnecte()) {
                    trouve = true;
                    // Closed before ModifierLibelles, so that the waiting window does not stay up
                    // during it.
                    fermerProgression();
                    serveur->ModifierLibelles();
                    break;
                }
        } while (!trouve && KtTickCount::TickCount() <= echeance);
    } catch (...) {
        // Whatever was raised, the waiting window and the provisional entity must not outlive this
        // call; the exception then goes on to the caller.
        fermerProgression();
        libererProvisoire();
        throw;
    }
    fermerProgression();
    libererProvisoire();
    // A timeout is only logged and the installed service is left in place. If the server signals
    // itself later, it enters the set by the usual path.
    if (!trouve)
        Journaliser(Format(RS_AucunServeurDemarre_DS,
                           {static_cast<int32_t>(KDelaiApparitionServeurLocal), chemin}));
}

void TGestionServeursAdministres::Arreter() {
    if (FEntiteListeServeursADistance) {
        TEntiteAdministrable* entite = FEntiteListeServeursADistance;
        // Forgotten before it is released, so that a nested call to Arreter or to the getter no
        // longer finds it.
        FEntiteListeServeursADistance = nullptr;
        entite->Liberer();
    }
    // No answer of a resolution reaches a set being emptied.
    if (FResolveur) {
        // Stopped before the jobs are cleared, so that no answer can add a new job afterwards.
        FResolveur->Arreter();
        FResolveur.reset();
        // The dropped continuations and jobs would have lowered this count, so it is reset by
        // hand.
        FResolutionsEnCours = 0;
    }
    FTravaux.clear();
    // Expires the token held by a callback still in the main loop's queue, which then returns
    // without touching the set.
    FJeton.reset();
    // Every removal is told first: a subscriber that keeps a plain pointer (the console
    // lock's active server) forgets it before the entity goes.
    std::vector<String> cles;
    // The keys are copied first, because Retirer erases from the map and its subscribers may
    // change it too.
    for (const auto& [cle, tenu] : FServeurs)
        cles.push_back(cle);
    for (const String& cle : cles)
        Retirer(cle, true);
    if (FAbonneListe) {
        // Cut off from the set before it unsubscribes, so that a late notice from the list finds
        // no set to act on.
        FAbonneListe->Oublier();
        if (FListeServeursADistance)
            FListeServeursADistance->GetInvocateurAbonnes()->Desabonner(
                Ref<IAbonneListeServeursAdministresADistance>(FAbonneListe.Get()));
        FAbonneListe = nullptr;
    }
    if (FSignalement) {
        // Moved out of the member first, so that the set no longer refers to the signalling object
        // while it closes its pipes.
        Ref<TGestionSignalementServeursAdministrables> signalement = std::move(FSignalement);
        signalement->Liberer();
    }
}
