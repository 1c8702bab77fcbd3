#include "windows/TachePlanifiee.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Minuteries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

KT_DEFINIR_CLASSE(TTachePlanifiee, TObjetInterfacable, ITachePlanifieeMin, ITachePlanifiee)
KT_DEFINIR_CLASSE(TDelegueTachePlanifieeMin, TObjetInterfacable, ITachePlanifieeMin)

namespace {

constexpr double kMsParJour = 86400000.0;
constexpr double kUneSeconde = 1.0 / 86400.0;
// About 86 ms: a task is due only once its date has surely passed.
constexpr double kEcartEcheance = 0.000001;

} // namespace

TDelegueTachePlanifieeMin::TDelegueTachePlanifieeMin(TTachePlanifiee* ATache)
    : TObjetInterfacable(true), FTache(ATache) {}

bool TDelegueTachePlanifieeMin::TraiterSiEchue() {
    return FTache != nullptr && FTache->TraiterSiEchue();
}

TTachePlanifiee::TTachePlanifiee(bool AParServicesApplication, bool ALibererAZero,
                                 TypeDeclenchementServiceKorva ADeclenchement)
    : TObjetInterfacable(ALibererAZero), FDeclenchement(ADeclenchement),
      FParServicesApplication(AParServicesApplication) {
    if (FParServicesApplication) {
        FDelegue = Ref<ITachePlanifieeMin>(Creer<TDelegueTachePlanifieeMin>(this));
        TSingletonTachesPlanifiees::Ajouter(FDelegue.Get(), FDeclenchement);
    } else {
        FTimer = Creer<TTimer>(nullptr);
        FTimer->SetEnabled(false);
        FTimer->SetOnTimer([this](TObject*) {
            TraiterSiEchue();
            Armer();
        });
    }
}

TTachePlanifiee::~TTachePlanifiee() {
    if (FDelegue) {
        // A run of the services in progress may still hold the delegate: it must no longer
        // reach this task.
        dynamic_cast<TDelegueTachePlanifieeMin*>(FDelegue.Get())->Detacher();
        TSingletonTachesPlanifiees::Enlever(FDelegue.Get(), FDeclenchement);
    }
    FreeAndNil(FTimer);
}

void TTachePlanifiee::SetDateDebut(TDateTime ADateDebut) {
    FDateDebut = ADateDebut;
    FProchaineExecution = ADateDebut;
}

void TTachePlanifiee::SetActif(bool AActif) {
    FActif = AActif;
    if (AActif)
        Armer();
    else if (FTimer != nullptr)
        FTimer->SetEnabled(false);
}

void TTachePlanifiee::SetExecutionUnique(bool AExecutionUnique) {
    FExecutionUnique = AExecutionUnique;
    if (AExecutionUnique) {
        FPeriode = 0;
        SetActif(true);
    }
}

void TTachePlanifiee::SetExecutionImmediate(bool AExecutionImmediate) {
    FExecutionImmediate = AExecutionImmediate;
    if (AExecutionImmediate) {
        SetActif(true);
        SetExecutionUnique(true);
        SetDateDebut(Maintenant());
        // A timer task whose start was 0 was not armed above: it would never run.
        Armer();
    }
}

void TTachePlanifiee::SurErreur(Exception&) {}

TDateTime TTachePlanifiee::Maintenant() {
    return plateforme::MaintenantLocal();
}

void TTachePlanifiee::Armer() {
    if (FParServicesApplication || !FActif || !(FDateDebut > 0) || FTimer == nullptr) return;
    double delai = kUneSeconde;
    if (FPeriode != 0 && FProchaineExecution != 0) {
        const double maintenant = Maintenant();
        double echeance = FDateDebut;
        if (maintenant > echeance)
            echeance += (std::trunc((maintenant - echeance) / FPeriode) + 1) * FPeriode;
        delai = echeance - maintenant;
        if (delai == 0) delai = kUneSeconde;
    }
    const double delaiMs = delai * kMsParJour;
    // Fires 5 % late, at most a minute late, so that the due date has surely passed.
    const double marge =
        static_cast<double>(std::min<int64_t>(60000, std::llround(delaiMs) / 100 * 5));
    // A delay beyond the timer's range fires early; the next tick arms again.
    const double intervalle =
        std::min<double>(std::round(delaiMs + marge), std::numeric_limits<uint32_t>::max());
    FTimer->SetEnabled(false);
    FTimer->SetInterval(static_cast<uint32_t>(std::max(intervalle, 1.0)));
    FTimer->SetEnabled(true);
}

bool TTachePlanifiee::TraiterSiEchue() {
    if (!FActif) return false;
    const double maintenant = Maintenant();
    FProchaineExecution = std::max<double>(FProchaineExecution, FDateDebut);
    if (!(maintenant - FProchaineExecution > kEcartEcheance)) return false;
    try {
        Executer();
    } catch (Exception& e) {
        SurErreur(e);
    }
    if (FPeriode == 0) {
        SetActif(false);
    } else {
        // Runs missed while the process was busy or asleep are skipped, not repeated.
        FProchaineExecution =
            FProchaineExecution +
            (std::trunc((maintenant - FProchaineExecution) / FPeriode) + 1) * FPeriode;
    }
    return true;
}
