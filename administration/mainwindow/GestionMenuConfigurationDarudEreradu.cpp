/*
 * Adapts the inherited configuration menu to one administered server, or to none. The constructor
 * draws the base class's collaborators from that server, nests an extra sector in the menu
 * structure, then sets the starting visibilities. From then on the update handlers decide again,
 * on each update of their action, what shows, and those that depend on the server ask
 * ServeurLocal.
 */
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"

#include "administration/servers/GestionServeurAdministre.h"
#include "platform/vcl/ListesActions.h"

KT_DEFINIR_CLASSE(TGestionMenuConfigurationDarudEreradu, TGestionMenuConfiguration)

namespace {

// Called while the base class is being initialised, before FServeur is set, so the server comes as
// an argument. Without a server the folder and the description keep their default values.
TypeCollaborateursMenuConfiguration
CollaborateursConsole(TGestionServeurAdministre* AServeur,
                      ISessionsClientsHttpAppGraphique* ASessions, IAttente* AAttente) {
    TypeCollaborateursMenuConfiguration c;
    c.Sessions = ASessions;
    c.Attente = AAttente;
    if (AServeur) {
        c.DossierConfiguration = AServeur->DossierSpecial();
        c.InformationApplication = AServeur->InformationApplication();
    }
    return c;
}

} // namespace

TGestionMenuConfigurationDarudEreradu::TGestionMenuConfigurationDarudEreradu(
    TForm* AFichePrincipale, TGestionServeurAdministre* AServeur,
    ISessionsClientsHttpAppGraphique* ASessions, IAttente* AAttente)
    : TGestionMenuConfiguration(AFichePrincipale, false, false,
                                CollaborateursConsole(AServeur, ASessions, AAttente), 0),
      FServeur(AServeur) {
    StructureMenu().AjouterSecteurs(KSecteurConfigurationKorva1, {KSecteurConfigurationComplement});
    StructureMenu().SetSeparateur(KSecteurConfigurationComplement, false);
    AppliquerVisibilites();
}

TGestionMenuConfigurationDarudEreradu::~TGestionMenuConfigurationDarudEreradu() = default;

// No current server counts as not local, which hides the entries that depend on it.
bool TGestionMenuConfigurationDarudEreradu::ServeurLocal() const {
    return FServeur && FServeur->EstLocal();
}

void TGestionMenuConfigurationDarudEreradu::AppliquerVisibilites() {
    // Starting values only: the mail profile, Windows settings and configuration files entries are
    // shown here, and their update handlers may hide them afterwards.
    Action_GestionProfilMessagerie->SetVisible(true);
    Action_AdministrerParametresWindows->SetVisible(true);
    Action_AccederFichiersConfiguration->SetVisible(true);
    Action_APropos->SetVisible(true);
    Action_ConfigClientsHttp->SetVisible(ServeurLocal());
    Action_TesterPerformancesConnexion->SetVisible(false);
    Action_MettreAJourFichierVacances->SetVisible(false);
    Action_AProposDeLaBase->SetVisible(FAvecAProposDeLaBase);
    // A later call also drops whatever has been put in the sector since.
    StructureMenu().ViderContenu(KSecteurConfigurationComplement);
}

void TGestionMenuConfigurationDarudEreradu::Action_GestionProfilMessagerieExecute(TObject*) {}

// The inherited update runs first, so that hiding the entry has the last word whatever that update
// decided.
void TGestionMenuConfigurationDarudEreradu::Action_GestionProfilMessagerieUpdate(TObject* Sender) {
    TGestionMenuConfiguration::Action_GestionProfilMessagerieUpdate(Sender);
    Action_GestionProfilMessagerie->SetVisible(false);
}

void TGestionMenuConfigurationDarudEreradu::Action_AdministrerParametresWindowsUpdate(TObject*) {
    Action_AdministrerParametresWindows->SetVisible(ServeurLocal());
}

void TGestionMenuConfigurationDarudEreradu::Action_AccederFichiersConfigurationUpdate(TObject*) {
    Action_AccederFichiersConfiguration->SetVisible(ServeurLocal());
}

void TGestionMenuConfigurationDarudEreradu::Action_AProposUpdate(TObject* Sender) {
    TGestionMenuConfiguration::Action_AProposUpdate(Sender);
}
