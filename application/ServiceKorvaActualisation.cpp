#include "application/ServiceKorvaActualisation.h"

#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <utility>

KT_DEFINIR_CLASSE(TServiceKorvaActualisation, TObjetInterfacable, IServiceKorva)

namespace {
TTestListeDeroulee gListeDeroulee;
} // namespace

void TServiceKorvaActualisation::EnregistrerListeDerouleeOuverte(TTestListeDeroulee ATest) {
    gListeDeroulee = std::move(ATest);
}

TServiceKorvaActualisation::TServiceKorvaActualisation(int32_t APeriodeSecondes,
                                                       THorlogeActualisation AHorloge)
    : TObjetInterfacable(false), FPeriode(static_cast<int64_t>(APeriodeSecondes) * 1000),
      FListeComplete(std::make_unique<TListe>()), FListeChaquePassage(std::make_unique<TListe>()),
      FHorloge(std::move(AHorloge)) {
    if (!FHorloge) FHorloge = [] { return static_cast<int64_t>(KtTickCount::TickCount()); };
    TServicesApplication::Ajouter(this, dsiIdle, psiIndifferent, false);
}

TServiceKorvaActualisation::~TServiceKorvaActualisation() {
    Finaliser();
}

void TServiceKorvaActualisation::Abonner(IActualisable* AActualisable, bool AComplete) {
    TListe* liste = AComplete ? FListeComplete.get() : FListeChaquePassage.get();
    if (!liste || !AActualisable) return;
    const auto it = std::find_if(liste->begin(), liste->end(),
                                 [&](const auto& a) { return a.Get() == AActualisable; });
    if (it == liste->end()) liste->emplace_back(AActualisable);
}

void TServiceKorvaActualisation::Desabonner(IActualisable* AActualisable, bool AComplete) {
    TListe* liste = AComplete ? FListeComplete.get() : FListeChaquePassage.get();
    if (!liste) return;
    const auto it = std::find_if(liste->begin(), liste->end(),
                                 [&](const auto& a) { return a.Get() == AActualisable; });
    if (it == liste->end()) return;
    // Released once the list is consistent again.
    Ref<IActualisable> retire = std::move(*it);
    liste->erase(it);
}

void TServiceKorvaActualisation::Actualiser(bool ATous) {
    // A refresh would close the list under the user's pointer.
    if (gListeDeroulee && gListeDeroulee()) return;
    if (ATous && FListeComplete) ActualiserListe(TListe(*FListeComplete));
    if (FListeChaquePassage) ActualiserListe(TListe(*FListeChaquePassage));
}

void TServiceKorvaActualisation::ActualiserListe(const TListe& AListe) {
    for (const Ref<IActualisable>& abonne : AListe) {
        // A subscriber may deactivate the service.
        if (!FActif) continue;
        try {
            abonne->Actualiser();
        } catch (const EAbort&) {
            return;
        } catch (...) {
            // One subscriber's failure must not keep the others from refreshing.
        }
    }
}

void TServiceKorvaActualisation::Finaliser() {
    auto complete = std::move(FListeComplete);
    auto chaquePassage = std::move(FListeChaquePassage);
    SetActif(false);
    TServicesApplication::Enlever(this);
}

void TServiceKorvaActualisation::Liberer() {
    Finaliser();
    TObjetInterfacable::Liberer();
}

void TServiceKorvaActualisation::SetActif(bool AActif) {
    if (AActif == FActif) return;
    FActif = AActif;
    FProchaineActualisation = 0;
}

bool TServiceKorvaActualisation::Executer() {
    const int64_t maintenant = FHorloge();
    if (FProchaineActualisation == 0 || maintenant >= FProchaineActualisation) {
        FProchaineActualisation = maintenant + FPeriode;
        Actualiser(true);
    }
    return true;
}

bool TServiceKorvaActualisation::Entrer() {
    if (FEntrees != 0) return false;
    FEntrees = 1;
    return true;
}
