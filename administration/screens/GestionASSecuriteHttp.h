#pragma once
// The manager of an HTTP server's security settings: it keeps what the server's security
// service last gave (zeros until then) and forwards the security screen's changes. Registered
// in, and owned by, the server's entity; the screen subscribes it to the refresh service while
// it is shown.
//
// Without the service (server not connected) every operation, Actualiser included, raises
// the entity's missing-service error. A failed call of the other operations is shown (its
// message, no title) and not raised; the add and modify operations then answer False.

#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/ServiceASSecuriteHttp.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>
#include <functional>
#include <vector>

class TGestionServeurAdministre;

class TGestionASSecuriteHttp : public TObjetInterfacable, public virtual IActualisable {
    KT_CLASSE(TGestionASSecuriteHttp, TObjetInterfacable)
public:
    explicit TGestionASSecuriteHttp(TGestionServeurAdministre* AServeur);

    void Actualiser() override;

    const TypeParametresSecuriteHttp& Parametres() const { return FParametres; }
    std::vector<String> GetListeIPAdressesPrivilegiees() const {
        return FParametres.ListeIPAdressesPrivilegiees;
    }
    std::vector<String> GetListeIPAdressesAutorisees() const {
        return FParametres.ListeIPAdressesAutorisees;
    }

    void SetDureeExpirationSession(int32_t AValue);
    void SetQuarantaineIPSuspecte(bool AValue);
    void SetDureeQuarantaineIPSuspecte(int32_t AValue);
    void SetNombreDeTentativesAvantBlacklistage(int32_t AValue);
    bool AjouterIPAdressePrivilegiees(const String& AAdresse);
    void SupprimerIPAdressePrivilegiees(const String& AAdresse);
    bool ModifierIPAdressePrivilegiees(const String& AAdresseOrg, const String& AAdresse);
    void SetFiltrageAdressesAutorisees(bool AValue);
    bool AjouterIPAdresseAutorisees(const String& AAdresse);
    void SupprimerIPAdresseAutorisees(const String& AAdresse);
    bool ModifierIPAdresseAutorisees(const String& AAdresseOrg, const String& AAdresse);
    void SetActivationAuthentificationEnteteHTTP(bool AValue);
    void EffacerBlackList();

    TGestionServeurAdministre* Serveur() const { return FServeur; }

private:
    // The service first (its absence raises), then the call; True when it ended normally.
    bool Appeler(const std::function<void(IServiceASSecuriteHttp&)>& AAppel);

    TGestionServeurAdministre* FServeur;
    TypeParametresSecuriteHttp FParametres;
};
