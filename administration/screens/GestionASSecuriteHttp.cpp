#include "administration/screens/GestionASSecuriteHttp.h"

#include "administration/servers/GestionServeurAdministre.h"
#include "application/I_MessageSimple.h"

KT_DEFINIR_CLASSE(TGestionASSecuriteHttp, TObjetInterfacable, IActualisable)

TGestionASSecuriteHttp::TGestionASSecuriteHttp(TGestionServeurAdministre* AServeur)
    : TObjetInterfacable(false), FServeur(AServeur) {
    // Refreshed only while its screen subscribes it.
    FServeur->EnregistrerObjet(ClassType(), this, false, true, true);
}

void TGestionASSecuriteHttp::Actualiser() {
    FParametres = FServeur->GetService<IServiceASSecuriteHttp>()->GetParametres();
}

bool TGestionASSecuriteHttp::Appeler(const std::function<void(IServiceASSecuriteHttp&)>& AAppel) {
    const Ref<IServiceASSecuriteHttp> service = FServeur->GetService<IServiceASSecuriteHttp>();
    try {
        AAppel(*service);
        return true;
    } catch (const Exception& e) {
        I_MessageSimple::MessageSansTitre(e.Message);
        return false;
    }
}

void TGestionASSecuriteHttp::SetDureeExpirationSession(int32_t AValue) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SetDureeExpirationSession(AValue); });
}

void TGestionASSecuriteHttp::SetQuarantaineIPSuspecte(bool AValue) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SetQuarantaineIPSuspecte(AValue); });
}

void TGestionASSecuriteHttp::SetDureeQuarantaineIPSuspecte(int32_t AValue) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SetDureeQuarantaineIPSuspecte(AValue); });
}

void TGestionASSecuriteHttp::SetNombreDeTentativesAvantBlacklistage(int32_t AValue) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SetNombreDeTentativesAvantBlacklistage(AValue); });
}

bool TGestionASSecuriteHttp::AjouterIPAdressePrivilegiees(const String& AAdresse) {
    return Appeler([&](IServiceASSecuriteHttp& s) { s.AjouterIPAdressePrivilegiees(AAdresse); });
}

void TGestionASSecuriteHttp::SupprimerIPAdressePrivilegiees(const String& AAdresse) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SupprimerIPAdressePrivilegiees(AAdresse); });
}

bool TGestionASSecuriteHttp::ModifierIPAdressePrivilegiees(const String& AAdresseOrg,
                                                           const String& AAdresse) {
    return Appeler(
        [&](IServiceASSecuriteHttp& s) { s.ModifierIPAdressePrivilegiees(AAdresseOrg, AAdresse); });
}

void TGestionASSecuriteHttp::SetFiltrageAdressesAutorisees(bool AValue) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SetFiltrageAdressesAutorisees(AValue); });
}

bool TGestionASSecuriteHttp::AjouterIPAdresseAutorisees(const String& AAdresse) {
    return Appeler([&](IServiceASSecuriteHttp& s) { s.AjouterIPAdresseAutorisees(AAdresse); });
}

void TGestionASSecuriteHttp::SupprimerIPAdresseAutorisees(const String& AAdresse) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SupprimerIPAdresseAutorisees(AAdresse); });
}

bool TGestionASSecuriteHttp::ModifierIPAdresseAutorisees(const String& AAdresseOrg,
                                                         const String& AAdresse) {
    return Appeler(
        [&](IServiceASSecuriteHttp& s) { s.ModifierIPAdresseAutorisees(AAdresseOrg, AAdresse); });
}

void TGestionASSecuriteHttp::SetActivationAuthentificationEnteteHTTP(bool AValue) {
    Appeler([&](IServiceASSecuriteHttp& s) { s.SetActivationAuthentificationEnteteHTTP(AValue); });
}

void TGestionASSecuriteHttp::EffacerBlackList() {
    Appeler([](IServiceASSecuriteHttp& s) { s.EffacerBlackList(); });
}
