#include "foundation/services/AttenteBloquante.h"

#include "foundation/services/ServiceKorva.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ReveilPeriodique.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"

KT_CHAINE_RESSOURCE(
    RS_EchecCreateEvent_DS,
    u"Échec de la création d'un événement de synchronisation (CreateEvent, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_AucunMessage, u"Aucun message");

const int64_t DelaiReveilInactiviteLongue = 60000;

KT_DEFINIR_CLASSE(TConditionAttenteDelai, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TConditionAttenteBouclePrincipale, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TAttenteBloquante, TInterfacedObject, IAttente, IReveilThread,
                  IAttenteAvecSources)
KT_DEFINIR_CLASSE(TAttenteApplicationConsole, TAttenteBloquante)

// --- conditions --------------------------------------------------------------------------

TConditionAttenteDelai::TConditionAttenteDelai(int64_t ADelai)
    : TObjetInterfacable(true),
      FEcheance(KtTickCount::TickCount() + static_cast<uint64_t>(ADelai)) {}

bool TConditionAttenteDelai::EstAtteinte(bool AArretApplication, bool) {
    if (!FAtteinte) FAtteinte = AArretApplication || KtTickCount::TickCount() > FEcheance;
    return FAtteinte;
}

bool TConditionAttenteBouclePrincipale::EstAtteinte(bool, bool AInactif) {
    if (!AInactif) return false;
    // A main-loop service that is not done keeps the loop from sleeping.
    return !TServicesApplication::Invoquer(dsiBouclePrincApp);
}

Ref<IConditionFinDAttente> CreerConditionAttenteBouclePrincipale() {
    return Ref<IConditionFinDAttente>(Creer<TConditionAttenteBouclePrincipale>());
}

EAbort* CreerExceptionArretApplication() {
    return new EAbort(RS_ArretApplication);
}

void AttendreDelai(IAttente* AAttente, int64_t ADelai, int64_t AIntervalle) {
    if (ADelai == 0) return;
    Ref<IConditionFinDAttente> condition(Creer<TConditionAttenteDelai>(ADelai));
    AAttente->Attendre(condition.Get(), AIntervalle != 0 ? AIntervalle : ADelai);
}

// --- TAttenteBloquante ------------------------------------------------------------------

TAttenteBloquante::TAttenteBloquante()
    : FEvenement(std::make_unique<plateforme::TEvenement>(false, false)) {
    if (!FEvenement->Valide()) {
        const uint32_t code = plateforme::GetLastError();
        throw Exception(Format(RS_EchecCreateEvent_DS, {code, plateforme::SysErrorMessage(code)}));
    }
}

TAttenteBloquante::~TAttenteBloquante() {
    if (FCompteurActivationsReveilSurInactiviteLongue > 0)
        plateforme::RetirerReveilPeriodique(FEvenement.get());
}

namespace {
// The waiting service this thread last waited on.
thread_local const TAttenteBloquante* tAttenteDuThread = nullptr;
} // namespace

void TAttenteBloquante::Reveiller(TObject*) {
    // Asked by a thread that waits here, while nobody waits: every wait runs a turn before
    // it sleeps, so the signal would only cost a sleep that ends at once.
    if (tAttenteDuThread == this && FCompteurAttentesEnCours.load() == 0) return;
    FEvenement->Signaler();
}

void TAttenteBloquante::ActiverReveilSurInactiviteLongue() {
    // The event is signalled at the period by the process's wake-up thread, rather than each
    // sleep taking the period as its limit: a limit arms a kernel timer at every sleep.
    if (FCompteurActivationsReveilSurInactiviteLongue++ == 0)
        plateforme::InscrireReveilPeriodique(FEvenement.get(),
                                             static_cast<uint32_t>(DelaiReveilInactiviteLongue));
}

void TAttenteBloquante::DesactiverReveilSurInactiviteLongue() {
    if (--FCompteurActivationsReveilSurInactiviteLongue == 0)
        plateforme::RetirerReveilPeriodique(FEvenement.get());
}

void TAttenteBloquante::TraiterTour(bool& ADormir, bool& AInactif) {
    ADormir = true;
    AInactif = false;
}

int64_t TAttenteBloquante::DelaiSommeil() const {
    // The long-inactivity wake-up signals the event itself (ActiverReveilSurInactiviteLongue).
    return FDelaiMaxAvantVerif;
}

void TAttenteBloquante::Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif) {
    const int64_t delaiPrecedent = FDelaiMaxAvantVerif;
    // Nested waits use the smallest interval asked for.
    if (ADelaiMaxAvantVerif != 0 &&
        (FDelaiMaxAvantVerif == 0 || FDelaiMaxAvantVerif > ADelaiMaxAvantVerif))
        FDelaiMaxAvantVerif = ADelaiMaxAvantVerif;
    ++FCompteurAttentesEnCours;
    tAttenteDuThread = this;
    struct TRestauration {
        TAttenteBloquante* Attente;
        int64_t Delai;
        ~TRestauration() {
            --Attente->FCompteurAttentesEnCours;
            Attente->FDelaiMaxAvantVerif = Delai;
            // A wait that ends gives back what it watched, nested or not: the next sleep
            // takes it again.
            Attente->FinirSources();
        }
    } restauration{this, delaiPrecedent};

    while (!ACondition->EstAtteinte(false, false)) {
        bool dormir = false, inactif = false;
        TraiterTour(dormir, inactif);
        if (inactif && ACondition->EstAtteinte(false, true)) break;
        if (dormir) Dormir();
    }
}

void TAttenteBloquante::Dormir() {
    const uint32_t delai = KtTickCount::DelaiVersTimeout(DelaiSommeil());
    if (FSources.empty()) {
        // The result does not matter: the condition is tested again.
        FEvenement->Attendre(delai);
        return;
    }
    FObjets.assign(1, FEvenement.get());
    FIndicesObjets.clear();
    for (size_t i = 0; i < FSources.size(); ++i) {
        plateforme::TObjetAttente* objet = FSources[i].Source->PreparerSommeil();
        if (objet == nullptr) continue;
        FSources[i].Surveillee = true;
        FObjets.push_back(objet);
        FIndicesObjets.push_back(i);
    }
    const uint32_t r = plateforme::AttendrePlusieurs(FObjets, delai);
    if (r == plateforme::WAIT_FAILED) {
        // A source's descriptor went meanwhile: this sleep is the event's alone, and the
        // sources tell at the next one what they still watch.
        FEvenement->Attendre(delai);
        return;
    }
    const size_t rang = r - plateforme::WAIT_OBJECT_0;
    if (rang == 0 || rang >= FObjets.size()) return;
    // Held: serving it may remove it.
    const Ref<ISourceAttente> source = FSources[FIndicesObjets[rang - 1]].Source;
    source->Servir();
}

void TAttenteBloquante::FinirSources() noexcept {
    for (TSource& s : FSources) {
        if (!s.Surveillee) continue;
        s.Surveillee = false;
        try {
            s.Source->FinirAttente();
        } catch (...) {
            // The end of a wait: a source that fails to give its object back keeps it.
        }
    }
}

void TAttenteBloquante::AjouterSource(ISourceAttente* ASource) {
    if (ASource == nullptr) return;
    FSources.push_back({Ref<ISourceAttente>(ASource), false});
}

void TAttenteBloquante::RetirerSource(ISourceAttente* ASource) {
    for (auto it = FSources.begin(); it != FSources.end(); ++it) {
        if (it->Source.Get() != ASource) continue;
        const TSource source = *it;
        FSources.erase(it);
        if (source.Surveillee) source.Source->FinirAttente();
        return;
    }
}

// --- TAttenteApplicationConsole ---------------------------------------------------------

TAttenteApplicationConsole::TAttenteApplicationConsole() {
    plateforme::DefinirReveilThreadPrincipal(
        [this](TObject* ADemandeur) { Reveiller(ADemandeur); });
}

TAttenteApplicationConsole::~TAttenteApplicationConsole() {
    try {
        TServicesApplication::Arreter(dsiIdle);
    } catch (...) {
        // Destructor: the idle services' stop must not keep the wake-up hook installed.
    }
    plateforme::DefinirReveilThreadPrincipal(nullptr);
}

void TAttenteApplicationConsole::TraiterTour(bool& ADormir, bool& AInactif) {
    const bool fait = TServicesApplication::Invoquer(dsiIdle);
    ADormir = fait;
    AInactif = fait;
}
