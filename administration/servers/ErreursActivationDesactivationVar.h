#pragma once
// The connected-clients error as the product's servers raise it: its question lists who is
// still connected, by kind, and names what is being stopped.

#include "administration/servers/ErreursActivationDesactivationServeur.h"
#include "foundation/declarations/I_InformationApplication.h"

extern const TChaineRessource RS_UnUtilisateurConnecte;    // "Un utilisateur est connecté."
extern const TChaineRessource RS_UtilisateursConnectes_D;  // "%d utilisateurs sont connectés."
extern const TChaineRessource RS_BasePublieeSurInternet_S; // "La base est publiée sur ..."
extern const TChaineRessource RS_SontConnectes_DS;         // "%0:d %1:s sont connectés."
extern const TChaineRessource RS_UnEstConnecte_S;          // "Un %s est connecté."
extern const TChaineRessource RS_ConfirmezArretRelais;     // "Confirmez-vous l'arrêt du relais ?"
extern const TChaineRessource RS_ConfirmezArretServeur;    // "Confirmez-vous l'arrêt du serveur ?"

class EErreurArretMiseEnServiceClientsConnectesVar
    : public EErreurArretMiseEnServiceClientsConnectes {
    KT_EXCEPTION(EErreurArretMiseEnServiceClientsConnectesVar,
                 EErreurArretMiseEnServiceClientsConnectes)
public:
    // AGenreApplication: the kind of the application being stopped. The title and message
    // are built here.
    EErreurArretMiseEnServiceClientsConnectesVar(const TypeDecompteSessions& ANbSessions,
                                                 TypeGenreApplicationKorva AGenreApplication);

    TypeGenreApplicationKorva GenreApplication() const { return FGenreApplication; }

    // Empty.
    String ConstruireTitre() override;
    // One line per kind of connected session that has any (CR LF between lines), then the
    // question. The kinds are named by the running application's description (its product),
    // by the kind alone without one.
    String ConstruireMessage() override;

protected:
    // Not sent: the receiver keeps the message as it was built.
    TypeGenreApplicationKorva FGenreApplication = GAI_Indefini;
};

namespace ErreursActivationDesactivationVar {
// Start-up: declares EErreurArretMiseEnServiceClientsConnectesVar.
void Initialiser();
} // namespace ErreursActivationDesactivationVar
