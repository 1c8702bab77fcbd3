#include "foundation/services/AttenteBloquante.h"

#include "foundation/services/ServiceKorva.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"

KT_CHAINE_RESSOURCE(
    RS_EchecCreateEvent_DS,
    u"Échec de la création d'un événement de synchronisation (CreateEvent, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_AucunMessage, u"Aucun message");

const int64_t DelaiReveilInactiviteLongue = 60000;

KT_DEFINIR_CLASSE(TConditionAttenteDelai, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TConditionAttenteBouclePrincipale, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TAttenteBloquante, TInterfacedObject, IAttente, IReveilThread)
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

TAttenteBloquante::~TAttenteBloquante() = default;

void TAttenteBloquante::Reveiller(TObject*) {
    FEvenement->Signaler();
}

void TAttenteBloquante::ActiverReveilSurInactiviteLongue() {
    ++FCompteurActivationsReveilSurInactiviteLongue;
}

void TAttenteBloquante::DesactiverReveilSurInactiviteLongue() {
    --FCompteurActivationsReveilSurInactiviteLongue;
}

void TAttenteBloquante::TraiterTour(bool& ADormir, bool& AInactif) {
    ADormir = true;
    AInactif = false;
}

int64_t TAttenteBloquante::DelaiSommeil() const {
    int64_t delai = FDelaiMaxAvantVerif;
    if (FCompteurActivationsReveilSurInactiviteLongue > 0 &&
        (delai == 0 || delai > DelaiReveilInactiviteLongue))
        delai = DelaiReveilInactiviteLongue;
    return delai;
}

void TAttenteBloquante::Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif) {
    const int64_t delaiPrecedent = FDelaiMaxAvantVerif;
    // Nested waits use the smallest interval asked for.
    if (ADelaiMaxAvantVerif != 0 &&
        (FDelaiMaxAvantVerif == 0 || FDelaiMaxAvantVerif > ADelaiMaxAvantVerif))
        FDelaiMaxAvantVerif = ADelaiMaxAvantVerif;
    ++FCompteurAttentesEnCours;
    struct TRestauration {
        TAttenteBloquante* Attente;
        int64_t Delai;
        ~TRestauration() {
            --Attente->FCompteurAttentesEnCours;
            Attente->FDelaiMaxAvantVerif = Delai;
        }
    } restauration{this, delaiPrecedent};

    while (!ACondition->EstAtteinte(false, false)) {
        bool dormir = false, inactif = false;
        TraiterTour(dormir, inactif);
        if (inactif && ACondition->EstAtteinte(false, true)) break;
        if (!dormir) continue;
        // The result does not matter: the condition is tested again.
        FEvenement->Attendre(KtTickCount::DelaiVersTimeout(DelaiSommeil()));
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
