#pragma once
// The services by which an HTTP server shows and changes its connection to the data server
// whose data it publishes, invoked by position.

#include "foundation/declarations/Type_ConnexionServeur.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

struct TypeInfosEtatConnexionServeur {
    // The HTTP server tries to be connected.
    bool Actif = false;
    bool Connecte = false;
    // A reconnection is in progress.
    bool ReconnexionAutomatique = false;
    String NomBaseOuverte;
    bool BaseChargee = false;
    String IdentifiantBaseChargee;
};
KT_INFOS_RECORD(TypeInfosEtatConnexionServeur, KT_AUCUN_ATTRIBUT, KT_CHAMP(Actif),
                KT_CHAMP(Connecte), KT_CHAMP(ReconnexionAutomatique), KT_CHAMP(NomBaseOuverte),
                KT_CHAMP(BaseChargee), KT_CHAMP(IdentifiantBaseChargee))

class IServiceASConnexionServeurSecondaire : public virtual IInterface {
    KT_INTERFACE(IServiceASConnexionServeurSecondaire, "{497BE0B5-AA1F-464C-B49F-CBF9EF9B8997}")
public:
    virtual TypeParametresConnexion GetParametresConnexion() = 0;
    virtual TypeInfosEtatConnexionServeur GetInfosEtatConnexionServeur() = 0;
    // The console never calls it.
    virtual void InitialiserParametres() = 0;
    virtual void SetAdresseIpServeur(String AAdresseIp) = 0;
    virtual void SetPortTcpServeur(uint16_t APortTcp) = 0;
    virtual void SeConnecterAuServeur(const TypeLoginOffusque& ALogin,
                                      const TypeMotDePasseOffusque& AMotDePasse) = 0;
};
KT_INFOS_INTERFACE(IServiceASConnexionServeurSecondaire, IInterface,
                   KT_METHODE(GetParametresConnexion), KT_METHODE(GetInfosEtatConnexionServeur),
                   KT_METHODE(InitialiserParametres), KT_METHODE(SetAdresseIpServeur, AAdresseIp),
                   KT_METHODE(SetPortTcpServeur, APortTcp),
                   KT_METHODE(SeConnecterAuServeur, ALogin, AMotDePasse))

// The disconnection, sent without waiting for an answer.
class IServiceASConnexionServeurSecondaireAsync : public virtual IInterface {
    KT_INTERFACE(IServiceASConnexionServeurSecondaireAsync,
                 "{372ECEC6-E7E7-4332-A4DF-8C6B1833ADB6}")
public:
    virtual void SeDeconnecterDuServeur() = 0;
};
KT_INFOS_INTERFACE(IServiceASConnexionServeurSecondaireAsync, IInterface,
                   KT_METHODE(SeDeconnecterDuServeur))
