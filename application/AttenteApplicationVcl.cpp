#include "application/AttenteApplicationVcl.h"

#include "platform/rtl/Thread.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Minuteries.h"

#include <algorithm>
#include <limits>

KT_DEFINIR_CLASSE(TAttenteApplicationVcl, TInterfacedObject, IAttente, IReveilThread)

TAttenteApplicationVcl::TAttenteApplicationVcl() : FTimer(Creer<TTimer>(nullptr)) {
    FTimer->SetInterval(0);
    FTimer->SetOnTimer([](TObject*) {});
}

TAttenteApplicationVcl::~TAttenteApplicationVcl() {
    FreeAndNil(FTimer);
}

void TAttenteApplicationVcl::Reveiller(TObject* ADemandeur) {
    plateforme::ReveillerThreadPrincipal(ADemandeur);
}

void TAttenteApplicationVcl::ActiverReveilSurInactiviteLongue() {
    if (++FCompteurActivationsReveilSurInactiviteLongue == 1) ActualiserIntervalle();
}

void TAttenteApplicationVcl::DesactiverReveilSurInactiviteLongue() {
    if (--FCompteurActivationsReveilSurInactiviteLongue == 0) ActualiserIntervalle();
}

uint32_t TAttenteApplicationVcl::IntervalleReveil() const {
    return FTimer->Interval();
}

void TAttenteApplicationVcl::ActualiserIntervalle() {
    int64_t intervalle = 0;
    if (Application && !Application->Terminated()) {
        intervalle = FDelaiMaxAvantVerif;
        if (FCompteurActivationsReveilSurInactiviteLongue > 0 &&
            (FDelaiMaxAvantVerif == 0 || FDelaiMaxAvantVerif > DelaiReveilInactiviteLongue))
            intervalle = DelaiReveilInactiviteLongue;
    }
    FTimer->SetInterval(static_cast<uint32_t>(
        std::clamp<int64_t>(intervalle, 0, std::numeric_limits<uint32_t>::max())));
}

void TAttenteApplicationVcl::Attendre(IConditionFinDAttente* ACondition,
                                      int64_t ADelaiMaxAvantVerif) {
    const int64_t delaiPrecedent = FDelaiMaxAvantVerif;
    if (ADelaiMaxAvantVerif != 0 &&
        (FDelaiMaxAvantVerif == 0 || ADelaiMaxAvantVerif < FDelaiMaxAvantVerif))
        FDelaiMaxAvantVerif = ADelaiMaxAvantVerif;
    ActualiserIntervalle();
    ++FCompteurAttentesEnCours;
    struct TRestauration {
        TAttenteApplicationVcl* Attente;
        int64_t Delai;
        ~TRestauration() {
            --Attente->FCompteurAttentesEnCours;
            Attente->FDelaiMaxAvantVerif = Delai;
            Attente->ActualiserIntervalle();
        }
    } restauration{this, delaiPrecedent};

    const TConditionBoucle condition = [ACondition](bool ATermine, bool AInactif) {
        return ACondition->EstAtteinte(ATermine, AInactif);
    };
    while (!ACondition->EstAtteinte(Application && Application->Terminated(), false)) {
        if (Application) {
            Application->HandleMessage(condition);
        } else {
            // No loop to turn: the calls queued for the main thread still run.
            const int64_t delai = FDelaiMaxAvantVerif != 0 ? FDelaiMaxAvantVerif : 1000;
            TThread::CheckSynchronize(static_cast<uint32_t>(delai));
        }
    }
}

void* TAttenteApplicationVcl::DesactiverFenetres() {
    return DisableTaskWindows();
}

void TAttenteApplicationVcl::ReactiverFenetres(void* AFenetres) {
    EnableTaskWindows(AFenetres);
}
