#pragma once
// Stand-in of the graphical HTTP sessions service, only registered by the console until the
// real service (sessions, configuration file and its watcher, the configuration window)
// comes: it keeps what it was created with and opens no window.

#include "foundation/objects/ObjetInterfacable.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "platform/rtl/ChainesRessource.h"

class IDossierSpecial;
class IInformationApplication;

// "La configuration des clients HTTP n'est pas encore disponible dans cette version de la
// console."
extern const TChaineRessource RS_ConfigClientsHttpIndisponible;

class TSessionsClientsHttpAppGraphique : public TObjetInterfacable,
                                         public virtual ISessionsClientsHttp,
                                         public virtual ISessionsClientsHttpAppGraphique {
    KT_CLASSE(TSessionsClientsHttpAppGraphique, TObjetInterfacable)
public:
    TSessionsClientsHttpAppGraphique(IInformationApplication* AInformationApplication,
                                     IDossierSpecial* ADossierSpecial,
                                     bool AUserAgentAvecNomOrdinateur);

    bool UserAgentAvecNomOrdinateur() override { return FUserAgentAvecNomOrdinateur; }
    // Raises RS_ConfigClientsHttpIndisponible: there is no window to open yet.
    void AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente, bool ARechercher) override;

    IInformationApplication* InformationApplication() const {
        return FInformationApplication.Get();
    }

private:
    Ref<IInformationApplication> FInformationApplication;
    Ref<IDossierSpecial> FDossierSpecial;
    bool FUserAgentAvecNomOrdinateur;
};
