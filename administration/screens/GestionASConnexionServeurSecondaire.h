#pragma once
// The manager of an HTTP server's connection to the data server whose data it publishes: it
// keeps what the server last told of that connection (read at the full refresh passes) and
// connects or disconnects on demand. Registered in, and owned by, the server's entity.

#include "administration/screens/I_GestionConnexionServeur.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/ServiceASConnexionServeurSecondaire.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/system/OffuscationMemoire.h"

class TGestionServeurAdministre;

class TGestionASConnexionServeurSecondaire : public TObjetInterfacable,
                                             public virtual IGestionConnexionServeur,
                                             public virtual IActualisable {
    KT_CLASSE(TGestionASConnexionServeurSecondaire, TObjetInterfacable)
public:
    explicit TGestionASConnexionServeurSecondaire(TGestionServeurAdministre* AServeur);

    // --- IGestionConnexionServeur
    uint8_t GetEtatConnexion() override;
    uint16_t GetPortTcp() override { return FParametres.PortTcp; }
    void SetPortTcp(uint16_t APort) override;
    String GetAdresseIp() override { return FParametres.AdresseIp; }
    void SetAdresseIp(const String& AAdresse) override;
    void AucuneAction() override {}
    void BasculerConnexion() override;

    // --- IActualisable: the state and the parameters, when the server offers the service;
    // else the last values stay.
    void Actualiser() override;

    // A data server is chosen (an address and a port are known).
    bool EstPretPourConnexion() const;
    // The log-in dialog for the data server, then the connection request.
    void SeConnecter();
    // After the console user's log-in, the disconnection request.
    void SeDeconnecter();

    bool InfosLues() const { return FInfosLues; }
    const TypeInfosEtatConnexionServeur& Etat() const { return FEtat; }
    const TypeParametresConnexion& Parametres() const { return FParametres; }
    const TypeLoginOffusque& Login() const { return FLogin; }

private:
    // Runs AAppel; a failure of the Exception family is shown, not raised.
    template <class F>
    void Appeler(F AAppel);

    TGestionServeurAdministre* FServeur;
    bool FInfosLues = false;
    TypeInfosEtatConnexionServeur FEtat;
    TypeParametresConnexion FParametres;
    TypeLoginOffusque FLogin;
};
