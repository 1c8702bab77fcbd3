#pragma once
// The process's HTTP sessions service with its graphical face: it opens the HTTP client
// configuration window, keeping the watcher's changes showing in it while it is up, and asks
// the user for a proxy's credentials with the log-on dialog.

#include "http/client/SessionsClientsHttp.h"
#include "platform/rtl/ChainesRessource.h"

class TThreadConfigClientsHttp;

extern const TChaineRessource RS_AuthentificationNecessaire;   // "Demande d'authentification"
extern const TChaineRessource RS_AuthentificationNecessaire_S; // "Veuillez vous authentifier..."

class TSessionsClientsHttpAppGraphique : public TSessionsClientsHttp,
                                         public virtual ISessionsClientsHttpAppGraphique {
    KT_CLASSE(TSessionsClientsHttpAppGraphique, TSessionsClientsHttp)
public:
    // The service of the process (the console passes False: no computer name in the user
    // agent).
    TSessionsClientsHttpAppGraphique(IInformationApplication* AInformationApplication,
                                     IDossierSpecial* ADossierSpecial,
                                     bool AUserAgentAvecNomOrdinateur);
    // Over another's watcher, which it neither stops nor frees.
    explicit TSessionsClientsHttpAppGraphique(TThreadConfigClientsHttp* AThreadConfig);

    bool UserAgentAvecNomOrdinateur() const { return FUserAgentAvecNomOrdinateur; }

    // Main thread: the background searches queued, the idle check registered while the modal
    // window is up (removed also when it fails).
    void AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente, bool ARechercher) override;
    // The log-on dialog; what it gives stays obfuscated.
    bool DemanderInfoAuthProxy(const String& AProxy, TypeInfoAuthHttp& AInfoAuth) override;

private:
    bool FUserAgentAvecNomOrdinateur = false;
};
