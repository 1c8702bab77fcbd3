#pragma once
// The security settings of the HTTP server: sessions, suspect addresses, filtering.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

struct TypeParametresSecuriteHttp {
    int32_t DureeExpirationSession = 0;
    bool QuarantaineIPSuspecte = false;
    int32_t DureeQuarantaineIPSuspecte = 0;
    int32_t NombreDeTentativesAvantBlacklistage = 0;
    std::vector<String> ListeIPAdressesPrivilegiees;
    bool FiltrageAdressesAutorisees = false;
    std::vector<String> ListeIPAdressesAutorisees;
    bool ActivationAuthentificationEnteteHTTP = false;
    bool FiltrageAdressesAutoriseesEstValide = false;
};
KT_INFOS_RECORD(TypeParametresSecuriteHttp, KT_AUCUN_ATTRIBUT, KT_CHAMP(DureeExpirationSession),
                KT_CHAMP(QuarantaineIPSuspecte), KT_CHAMP(DureeQuarantaineIPSuspecte),
                KT_CHAMP(NombreDeTentativesAvantBlacklistage),
                KT_CHAMP(ListeIPAdressesPrivilegiees), KT_CHAMP(FiltrageAdressesAutorisees),
                KT_CHAMP(ListeIPAdressesAutorisees), KT_CHAMP(ActivationAuthentificationEnteteHTTP),
                KT_CHAMP(FiltrageAdressesAutoriseesEstValide))

// The security service of an administered HTTP server, invoked by position.
class IServiceASSecuriteHttp : public virtual IInterface {
    KT_INTERFACE(IServiceASSecuriteHttp, "{1BBC9DEE-20E5-4BFF-A1C2-2A84951ECB55}")
public:
    virtual TypeParametresSecuriteHttp GetParametres() = 0;
    virtual void SetDureeExpirationSession(int32_t AValue) = 0;
    virtual void SetQuarantaineIPSuspecte(bool AValue) = 0;
    virtual void SetDureeQuarantaineIPSuspecte(int32_t AValue) = 0;
    virtual void SetNombreDeTentativesAvantBlacklistage(int32_t AValue) = 0;
    virtual void AjouterIPAdressePrivilegiees(String AAdresse) = 0;
    virtual void SupprimerIPAdressePrivilegiees(String AAdresse) = 0;
    virtual void ModifierIPAdressePrivilegiees(String AAdresseOrg, String AAdresse) = 0;
    virtual void SetFiltrageAdressesAutorisees(bool AValue) = 0;
    virtual void AjouterIPAdresseAutorisees(String AAdresse) = 0;
    virtual void SupprimerIPAdresseAutorisees(String AAdresse) = 0;
    virtual void ModifierIPAdresseAutorisees(String AAdresseOrg, String AAdresse) = 0;
    virtual void SetActivationAuthentificationEnteteHTTP(bool AValue) = 0;
    virtual void EffacerBlackList() = 0;
};
KT_INFOS_INTERFACE(IServiceASSecuriteHttp, IInterface, KT_METHODE(GetParametres),
                   KT_METHODE(SetDureeExpirationSession, AValue),
                   KT_METHODE(SetQuarantaineIPSuspecte, AValue),
                   KT_METHODE(SetDureeQuarantaineIPSuspecte, AValue),
                   KT_METHODE(SetNombreDeTentativesAvantBlacklistage, AValue),
                   KT_METHODE(AjouterIPAdressePrivilegiees, AAdresse),
                   KT_METHODE(SupprimerIPAdressePrivilegiees, AAdresse),
                   KT_METHODE(ModifierIPAdressePrivilegiees, AAdresseOrg, AAdresse),
                   KT_METHODE(SetFiltrageAdressesAutorisees, AValue),
                   KT_METHODE(AjouterIPAdresseAutorisees, AAdresse),
                   KT_METHODE(SupprimerIPAdresseAutorisees, AAdresse),
                   KT_METHODE(ModifierIPAdresseAutorisees, AAdresseOrg, AAdresse),
                   KT_METHODE(SetActivationAuthentificationEnteteHTTP, AValue),
                   KT_METHODE(EffacerBlackList))
