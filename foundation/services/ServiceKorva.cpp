/*
 * Keeps services in one global table by trigger and priority and runs them a turn at a time.
 * Invoquer walks the priorities of a trigger in order; a service that is active and lets itself be
 * entered gets Executer, then Sortir. Scheduled tasks and the completion of worker threads are
 * services built on top of this. The table and the stop flags are plain globals without a lock, so
 * calls have to come from one thread. Arreter closes a trigger and nothing here opens it again;
 * Finaliser drops the table.
 */
#include "foundation/services/ServiceKorva.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"

#include <algorithm>
#include <array>
#include <memory>

KT_CHAINE_RESSOURCE(RS_ArretApplication, u"Arrêt de l'application en cours...");

KT_DEFINIR_CLASSE_FINALISABLE(TServicesApplication)
KT_DEFINIR_CLASSE(TServiceKorvaNonReentrant, TObjetInterfacable, IServiceKorva)
KT_DEFINIR_CLASSE(TServiceTachesPlanifiees, TServiceKorvaNonReentrant, IServiceTachesPlanifiees)
KT_DEFINIR_CLASSE(TServicesTachesPlanifiees, TObject)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonTachesPlanifiees)
KT_DEFINIR_CLASSE(TServiceTraitementLongBloquantThreadSecondaire, TObjetInterfacable, IServiceKorva)

// --- TServicesApplication ---------------------------------------------------------------

namespace {

using TListeServices = std::vector<Ref<IServiceKorva>>;

struct TListesServices {
    TListeServices Listes[2][3];
};

std::unique_ptr<TListesServices> gListes;
bool gArret[2] = {false, false};

TListesServices& Listes() {
    if (!gListes) {
        gListes = std::make_unique<TListesServices>();
        TClasseFinalisable::RecenserFinalisation(&TServicesApplication::ClasseFinalisable,
                                                 cfFinalisationPrecoce);
    }
    return *gListes;
}

TypeDeclenchementServiceKorva Rediriger(TypeDeclenchementServiceKorva ADeclenchement) {
    // The flag is read at each call and entries do not move: a service added for dsiBouclePrincApp
    // while it is false goes to dsiIdle and stays in that list once the flag turns true.
    if (ADeclenchement == dsiBouclePrincApp && !TServicesApplication::BouclePrincipaleActive)
        return dsiIdle;
    return ADeclenchement;
}

} // namespace

bool TServicesApplication::BouclePrincipaleActive = false;

bool TServicesApplication::Ajouter(IServiceKorva* AService,
                                   TypeDeclenchementServiceKorva ADeclenchement,
                                   TypePrioriteServiceKorva APriorite, bool AActiverService) {
    const TypeDeclenchementServiceKorva declenchement = Rediriger(ADeclenchement);
    // A request redirected to a stopping trigger is refused as well.
    if (gArret[ADeclenchement] || gArret[declenchement]) throw Exception(RS_ArretApplication);
    TListesServices& listes = Listes();
    // Removed first from wherever it stands, so a service is in one list at most; adding it again
    // moves it to the new trigger and priority and answers false.
    const bool etaitRecense = Enlever(AService);
    listes.Listes[declenchement][APriorite].emplace_back(AService);
    if (AActiverService) AService->SetActif(true);
    return !etaitRecense;
}

bool TServicesApplication::Enlever(IServiceKorva* AService) {
    if (!gListes) return false;
    bool trouve = false;
    for (auto& parPriorite : gListes->Listes) {
        for (TListeServices& liste : parPriorite) {
            const auto it = std::find_if(liste.begin(), liste.end(),
                                         [&](const auto& s) { return s.Get() == AService; });
            if (it != liste.end()) {
                // Kept alive until the list is consistent again.
                Ref<IServiceKorva> retire = std::move(*it);
                liste.erase(it);
                trouve = true;
                break;
            }
        }
    }
    return trouve;
}

namespace {

// One service's run within a turn.
void ExecuterService(IServiceKorva* AService, bool& AResultat) {
    try {
        if (!AService->EstActif() || !AService->Entrer()) return;
        try {
            // Executer stands on the left of && so that it runs even after an earlier service
            // answered false; one false makes the whole turn false. A service that throws leaves
            // the result as it was.
            AResultat = AService->Executer() && AResultat;
        } catch (...) {
            AService->Sortir();
            throw;
        }
        AService->Sortir();
    } catch (...) {
        // A failing service is skipped for this turn.
    }
}

} // namespace

bool TServicesApplication::Invoquer(TypeDeclenchementServiceKorva ADeclenchement) {
    const TypeDeclenchementServiceKorva declenchement = Rediriger(ADeclenchement);
    TListesServices& listes = Listes();
    bool resultat = true;
    // A list is read when its priority comes up, so a service that a psiEnPremier one adds at
    // psiEnDernier for the same trigger runs in this same turn.
    for (int priorite = psiEnPremier; priorite <= psiEnDernier; ++priorite) {
        // A copy: services added or removed during the turn only change later turns. Every
        // idle turn makes one: on the stack, nothing for an empty list.
        const TListeServices& liste = listes.Listes[declenchement][priorite];
        const size_t nombre = liste.size();
        if (nombre == 0) continue;
        if (nombre == 1) {
            // The reference keeps the service alive when its own Executer takes it out of the
            // registry.
            const Ref<IServiceKorva> service = liste.front();
            ExecuterService(service.Get(), resultat);
            continue;
        }
        std::array<Ref<IServiceKorva>, 8> courte;
        TListeServices longue;
        if (nombre <= courte.size())
            std::copy(liste.begin(), liste.end(), courte.begin());
        else
            longue = liste;
        const Ref<IServiceKorva>* copie = nombre <= courte.size() ? courte.data() : longue.data();
        for (size_t i = 0; i < nombre; ++i)
            ExecuterService(copie[i].Get(), resultat);
    }
    return resultat;
}

void TServicesApplication::Arreter(TypeDeclenchementServiceKorva ADeclenchement) {
    // Set before the services are told, so that none of them can register again from SetActif, and
    // set even when no table exists yet.
    gArret[ADeclenchement] = true;
    if (!gListes) return;
    for (TListeServices& liste : gListes->Listes[ADeclenchement]) {
        // Walks a copy, since SetActif may reach Enlever and change the list. The call may also
        // block: TServiceTraitementLongBloquantThreadSecondaire waits there for its worker.
        for (const Ref<IServiceKorva>& service : TListeServices(liste))
            service->SetActif(false);
        TListeServices().swap(liste);
    }
}

bool TServicesApplication::GetArretEnCours(TypeDeclenchementServiceKorva ADeclenchement) {
    return gArret[ADeclenchement];
}

void TServicesApplication::Finaliser() {
    // The move sets gListes to null before the services are released, so a destructor that calls
    // Enlever finds no table instead of one being destroyed.
    auto listes = std::move(gListes);
}

// --- TServiceKorvaNonReentrant ----------------------------------------------------------

TServiceKorvaNonReentrant::TServiceKorvaNonReentrant(bool ALibererAZero)
    : TObjetInterfacable(ALibererAZero) {}

// The count goes 0, 1, 0 over Entrer and Sortir. A Sortir after a refused Entrer would unbalance
// it: at -1 the service would be refused from then on.
bool TServiceKorvaNonReentrant::Entrer() {
    if (FCompteurEntrees != 0) return false;
    FCompteurEntrees = 1;
    return true;
}

// --- scheduled tasks ---------------------------------------------------------------------

TServiceTachesPlanifiees::TServiceTachesPlanifiees() : TServiceKorvaNonReentrant(true) {}

bool TServiceTachesPlanifiees::Executer() {
    if (!FTaches.empty()) {
        // A task may add or remove tasks while it runs, which would invalidate iterators on
        // FTaches. The copy holds references, so a task removed by an earlier one still runs this
        // time.
        const auto copie = FTaches;
        for (const auto& tache : copie) {
            try {
                tache->TraiterSiEchue();
            } catch (...) {
                // One failing task must not keep the others from running.
            }
        }
    }
    return true;
}

// Duplicates are not checked: a task added twice runs twice per turn, and EnleverTache takes out
// one entry per call.
void TServiceTachesPlanifiees::AjouterTache(ITachePlanifieeMin* ATache) {
    FTaches.emplace_back(ATache);
}

void TServiceTachesPlanifiees::EnleverTache(ITachePlanifieeMin* ATache) {
    const auto it = std::find_if(FTaches.begin(), FTaches.end(),
                                 [&](const auto& t) { return t.Get() == ATache; });
    if (it != FTaches.end()) FTaches.erase(it);
}

TServicesTachesPlanifiees::TServicesTachesPlanifiees() {
    // One service per trigger, stored at the trigger's value. While the main loop is not active
    // both land in the dsiIdle list, so tasks given for dsiBouclePrincApp run on idle turns.
    for (TypeDeclenchementServiceKorva declenchement : {dsiBouclePrincApp, dsiIdle}) {
        FServices[declenchement] = Ref<IServiceTachesPlanifiees>(Creer<TServiceTachesPlanifiees>());
        TServicesApplication::Ajouter(FServices[declenchement].Get(), declenchement, psiIndifferent,
                                      true);
    }
}

TServicesTachesPlanifiees::~TServicesTachesPlanifiees() {
    for (const auto& service : FServices)
        if (service) TServicesApplication::Enlever(service.Get());
}

void TServicesTachesPlanifiees::Ajouter(ITachePlanifieeMin* ATache,
                                        TypeDeclenchementServiceKorva ADeclenchement) {
    FServices[ADeclenchement]->AjouterTache(ATache);
}

void TServicesTachesPlanifiees::Enlever(ITachePlanifieeMin* ATache,
                                        TypeDeclenchementServiceKorva ADeclenchement) {
    FServices[ADeclenchement]->EnleverTache(ATache);
}

namespace {
TServicesTachesPlanifiees* gTachesPlanifiees = nullptr;
} // namespace

void TSingletonTachesPlanifiees::Ajouter(ITachePlanifieeMin* ATache,
                                         TypeDeclenchementServiceKorva ADeclenchement) {
    if (gTachesPlanifiees == nullptr) {
        gTachesPlanifiees = Creer<TServicesTachesPlanifiees>();
        RecenserFinalisation(&ClasseFinalisable, cfFinalisationPrecoce);
    }
    gTachesPlanifiees->Ajouter(ATache, ADeclenchement);
}

void TSingletonTachesPlanifiees::Enlever(ITachePlanifieeMin* ATache,
                                         TypeDeclenchementServiceKorva ADeclenchement) {
    if (gTachesPlanifiees != nullptr) gTachesPlanifiees->Enlever(ATache, ADeclenchement);
}

void TSingletonTachesPlanifiees::Finaliser() {
    FreeAndNil(gTachesPlanifiees);
}

// --- TServiceTraitementLongBloquantThreadSecondaire -------------------------------------

TServiceTraitementLongBloquantThreadSecondaire::TServiceTraitementLongBloquantThreadSecondaire(
    bool ALibererAZero)
    : TObjetInterfacable(ALibererAZero) {}

TServiceTraitementLongBloquantThreadSecondaire::~TServiceTraitementLongBloquantThreadSecondaire() {
    DetruireTravailleur();
}

void TServiceTraitementLongBloquantThreadSecondaire::AjouterAuxServicesApplication() {
    TServicesApplication::Ajouter(this, dsiIdle, psiIndifferent, true);
}

void TServiceTraitementLongBloquantThreadSecondaire::DetruireTravailleur() {
    FreeAndNil(FTravailleur);
}

namespace {
void AttendreFinThread(TThread* AThread) {
    plateforme::TObjetAttente* objets[] = {&AThread->Handle()};
    plateforme::AttendrePlusieurs(objets, plateforme::INFINITE);
}
} // namespace

// Turning the service off blocks until the worker has ended, then drops it without calling
// TraitementTermine. Passing true does nothing: being active means having a worker.
void TServiceTraitementLongBloquantThreadSecondaire::SetActif(bool AActif) {
    if (!AActif && FTravailleur != nullptr) {
        AttendreFinThread(FTravailleur);
        DetruireTravailleur();
    }
}

bool TServiceTraitementLongBloquantThreadSecondaire::Executer() {
    // Answers true while the worker is still running, so the turn is not repeated at once; a later
    // idle turn looks again.
    if (FTravailleur == nullptr || !FTravailleur->Finished()) return true;
    // Taken out first, so that the completion is handed over once even if it throws or runs a
    // nested turn. The reference held by Invoquer keeps this object alive meanwhile.
    TServicesApplication::Enlever(this);
    // Finished is a flag on the thread object; waiting on the handle makes sure the thread itself
    // has ended before the object is destroyed below.
    AttendreFinThread(FTravailleur);
    try {
        // The worker still exists here, so a descendant can read its results from FTravailleur.
        // ApresTraitementTermine runs after it is destroyed, and not at all when this call throws.
        TraitementTermine();
    } catch (...) {
        DetruireTravailleur();
        throw;
    }
    DetruireTravailleur();
    ApresTraitementTermine();
    return true;
}

bool TServiceTraitementLongBloquantThreadSecondaire::Entrer() {
    if (FCompteurEntrees != 0) return false;
    FCompteurEntrees = 1;
    return true;
}
