/*
 * Drives the HTTP publication server from the administration console: it creates the screen
 * managers and answers the server bar's actions for connection, publication, application stop and
 * Windows service. Each action has a pair of methods: the Actualiser one turns the current state
 * into caption, enabling and visibility through Appliquer, and the Executer one works out the
 * decision again when the action runs. The decisions come from EtatsActionsServeurHttp; the code
 * here gathers their inputs, asks for a log-in where one is needed and calls the managers. Those
 * managers are found by class with GetObjet, and their absence is handled at each use.
 */
#include "administration/servers/GestionServeurAdministreServeurHttp.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/GestionASDelegationsAuthentification.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/GestionASAdministrationADistance.h"
#include "administration/screens/GestionASConnexionServeurSecondaire.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/screens/GestionASSecuriteHttp.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/DefinitionServiceWindows.h"
#include "administration/servers/EtatsActionsServeurHttp.h"
#include "administration/servers/OngletsServeurHttp.h"
#include "application/ConfigAdminServicesWindows.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/vcl/Controles.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"

KT_DEFINIR_CLASSE(TGestionServeurAdministreServeurHttp, TGestionServeurAdministreServeurSecondaire)

namespace {

// The tab of the data server's choice, opened when the connection is asked without one.
constexpr const Char* kOngletChoixServeur = u"CHOIXSERVEUR";

// The braces fill the flags by position, so active, base loaded and publishing must stay in the
// member order of TypeDrapeauxService; a swap could go unnoticed by the compiler.
TypeDrapeauxService Drapeaux(const TypeEtatServeurAdministre& AEtat) {
    return {AEtat.Actif, AEtat.BaseChargee, AEtat.Publie};
}

// A null action is passed over, so callers need not test for one. Enabling is written on each
// call, whereas caption and visibility change only when their flag asks for it: connection and
// publication pass true, false and leave visibility as it was, while the application stop passes
// false, true and keeps its caption.
void Appliquer(TActionServeurAdministre* AAction, const TypeEtatAction& AEtat, bool ALibelle,
               bool AVisible) {
    if (!AAction) return;
    if (ALibelle) AAction->SetCaption(AEtat.Libelle);
    AAction->SetEnabled(AEtat.Actif);
    if (AVisible) AAction->SetVisible(AEtat.Visible);
}

} // namespace

// One set of functions serves the whole process: the static is built at the first call and handed
// out by mutable reference, so replacing a member affects all entities of this class from then on.
// A member may be empty; callers test it first, since calling an empty std::function throws
// std::bad_function_call.
TGestionServeurAdministreServeurHttp::TypeAdministrationServicesWindows&
TGestionServeurAdministreServeurHttp::AdministrationServicesWindows() {
    static TypeAdministrationServicesWindows administration{
        [](const plateforme::TDefinitionService& ADefinition) {
            ConfigAdminServicesWindows::InstallerService(ADefinition);
        },
        [](const String& ANom) { ConfigAdminServicesWindows::DemarrerService(ANom); },
        [](const String& ANom) { ConfigAdminServicesWindows::ArreterService(ANom); }};
    return administration;
}

// The journal sessions stay a bare pointer and must outlive the entity, while the other two
// services kept here are held through Ref.
TGestionServeurAdministreServeurHttp::TGestionServeurAdministreServeurHttp(
    IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACleContexte,
    IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere,
    IInformationApplication* AInformationApplicationConsole,
    IClientSvcMajSecondaire* AClientMiseAJour, TSessionClientsHttp* AParametreJournal,
    IAttente* AAttente, IRefJsonObject* AIdentite, IMonsieurFiche* AMonsieurFiche,
    IGestionCacheImages* AGestionCacheImages)
    : TGestionServeurAdministreServeurSecondaire(
          AFabrique, ACleContexte, AVerrouillage, AGestionTraitementDiffere,
          AInformationApplicationConsole, AClientMiseAJour, u"IconeNet", u"IconeNet64",
          GAI_ServeurHttp, AAttente, AIdentite),
      FParametreJournal(AParametreJournal), FMonsieurFiche(AMonsieurFiche),
      FGestionCacheImages(AGestionCacheImages) {
    // Each registers itself in Objets, owned there.
    Creer<TGestionASAdminEcouteHttp>(this);
    // GetEtatService and ExecuterActionPublication find this manager again by its class; without
    // it the state reads inactive and the publish action does nothing.
    Creer<TGestionASPublicationDataServeurHttp>(this);
    Creer<TGestionASConnexionServeurSecondaire>(this);
    Creer<TGestionASSecuriteHttp>(this);
    Creer<TGestionASAdministrationADistance>(this);
}

TGestionServeurAdministreServeurHttp::~TGestionServeurAdministreServeurHttp() = default;

void TGestionServeurAdministreServeurHttp::AfterConstruction() {
    // The kinds' providers are the product's: asked once the whole chain is built.
    TGestionASDelegationsAuthentification::TypeInstanciateurs fournisseurs;
    // Kinds count from 1 and slots from 0, so kind 1 fills slot 0 and kind 5 fills slot 4. The
    // provider method is pure virtual in this class, so the loop cannot move to the constructor,
    // where a derived override is not reachable yet.
    for (uint8_t genre = 1; genre <= 5; ++genre)
        fournisseurs[genre - 1] = GetInstanciateurFournisseurDelegation(genre);
    // Comes before the inherited AfterConstruction, which builds the displays, so that the
    // delegation manager already exists when the tabs are made.
    Creer<TGestionASDelegationsAuthentification>(this, std::move(fournisseurs));
    TGestionServeurAdministreServeurSecondaire::AfterConstruction();
}

std::unique_ptr<TCollectionAffichage>
TGestionServeurAdministreServeurHttp::CreerCollectionAffichage() {
    // The services go over as plain pointers taken from this entity, and the lambda captures this,
    // so the collection must not be used once the entity is gone. The lambda asks for the
    // connection state at each call instead of freezing the present value.
    OngletsServeurHttp::TypeServicesEcrans services;
    services.Attente = Attente();
    services.MonsieurFiche = MonsieurFiche();
    services.GestionCacheImages = GestionCacheImages();
    services.ParametreJournal = ParametreJournal();
    return OngletsServeurHttp::Creer(this, EstLocal(), services,
                                     [this] { return GetEtatConnexionServeurDonnees(); });
}

bool TGestionServeurAdministreServeurHttp::MettreAJourAffichages() {
    TCollectionAffichage* collection = CollectionAffichage();
    if (!collection) return false;
    // Starts at 0 so that a nonzero value afterwards can only come from Update. The result is
    // false both without a collection and when no change was noted.
    TypeChangementsUpdateCollectionAffichage changements = 0;
    collection->Update(this, changements);
    return changements != 0;
}

uint8_t TGestionServeurAdministreServeurHttp::GetEtatConnexionServeurDonnees() {
    auto* connexion = GetObjet<TGestionASConnexionServeurSecondaire>();
    // Without the manager a default record stands in and the "read" flag below is false, so the
    // calculation still gets defined inputs.
    const TypeInfosEtatConnexionServeur etat =
        connexion ? connexion->Etat() : TypeInfosEtatConnexionServeur{};
    const uint8_t valeur = EtatsActionsServeurHttp::EtatConnexionServeurDonnees(
        InterlocuteurServeur() != nullptr, connexion && connexion->InfosLues(), etat.Actif,
        etat.Connecte, etat.ReconnexionAutomatique);
    if (valeur != FEtatConnexionServeurDonneesConnu) {
        // Stored before GetEtat runs, because GetEtat can come back into this method. Going from 0
        // to 2, for example, the field becomes 2 first, and the inner call computes 2 again, finds
        // it equal and returns; stored afterwards, the two methods would keep calling each other.
        FEtatConnexionServeurDonneesConnu = valeur;
        // The record made again stores the change and tells it, once: from within GetEtat too,
        // which then finds nothing more to tell.
        GetEtat();
    }
    return valeur;
}

void TGestionServeurAdministreServeurHttp::GetEtatService(bool& AActif, bool& ABaseChargee,
                                                          bool& APublie) {
    // AActif says only that the publication manager exists, not that a base is loaded or
    // published.
    auto* publication = GetObjet<TGestionASPublicationDataServeurHttp>();
    AActif = publication != nullptr;
    ABaseChargee = publication && publication->Infos().BaseChargee;
    APublie = publication && publication->Infos().Publie;
}

String TGestionServeurAdministreServeurHttp::NomApplication() {
    IInformationApplication* information = InformationApplication();
    return information ? information->GetNomProduit() : String();
}

void TGestionServeurAdministreServeurHttp::GetLibelleActionServiceWindows(String& ATexte,
                                                                          uint8_t AGenre) {
    ATexte = EtatsActionsServeurHttp::LibelleActionServiceWindows(AGenre, NomApplication());
}

void TGestionServeurAdministreServeurHttp::ActualiserActionConnexion(TObject*) {
    const TypeEtatServeurAdministre etat = GetEtat();
    Appliquer(
        ActionConnexion(),
        EtatsActionsServeurHttp::ActionConnexion(etat.EtatConnexionServeurDonnees, Drapeaux(etat)),
        true, false);
}

void TGestionServeurAdministreServeurHttp::ExecuterActionConnexion(TObject*) {
    auto* connexion = GetObjet<TGestionASConnexionServeurSecondaire>();
    if (!connexion) return;
    const TypeEtatServeurAdministre etat = GetEtat();
    // A server counts as chosen only with both a nonempty address and a manager ready to connect;
    // an address alone gives false.
    const bool choisi = !connexion->GetAdresseIp().empty() && connexion->EstPretPourConnexion();
    // Decided again from the state just read rather than from the action's last refresh, since the
    // state can change between the two.
    switch (EtatsActionsServeurHttp::ExecutionConnexion(etat.EtatConnexionServeurDonnees, choisi,
                                                        Drapeaux(etat))) {
    case EtatsActionsServeurHttp::TypeExecutionConnexion::Basculer:
        // "Interrompre" must interrupt: while the server tries to connect without being
        // connected nor reconnecting, the manager's own state says "not connected", and its
        // switch would ask for a log-in and connect again.
        if (etat.EtatConnexionServeurDonnees == ECSD_NonConnecte)
            connexion->SeConnecter();
        else
            connexion->SeDeconnecter();
        break;
    case EtatsActionsServeurHttp::TypeExecutionConnexion::ChoisirServeur:
        // Without a display control there is no tab to show, and the case ends with no message.
        // With one, the message appears even if the choice tab is not found.
        if (!ControleAffichage()) break;
        if (TCollectionAffichage* onglets = CollectionAffichage())
            if (TObjetAffichage* choix = onglets->GetItemFromID(kOngletChoixServeur)) {
                choix->Selectionner(true, false);
                ControleAffichage()->Invalidate();
            }
        I_MessageSimple::MessageSansTitre(RS_ChoisirServeurAvantConnexion);
        break;
    case EtatsActionsServeurHttp::TypeExecutionConnexion::Rien:
        break;
    }
}

void TGestionServeurAdministreServeurHttp::ActualiserActionPublication(TObject*) {
    const TypeEtatServeurAdministre etat = GetEtat();
    Appliquer(ActionPublication(),
              EtatsActionsServeurHttp::ActionPublication(etat.EtatConnexionServeurDonnees,
                                                         Drapeaux(etat)),
              true, false);
}

void TGestionServeurAdministreServeurHttp::ExecuterActionPublication(TObject*) {
    auto* publication = GetObjet<TGestionASPublicationDataServeurHttp>();
    if (!publication) return;
    const TypeEtatServeurAdministre etat = GetEtat();
    const auto execution = EtatsActionsServeurHttp::ExecutionPublication(
        etat.EtatConnexionServeurDonnees, Drapeaux(etat));
    // Tested before Authentifier, so that an action with nothing to do does not bring up a log-in.
    if (execution == EtatsActionsServeurHttp::TypeExecutionPublication::Rien) return;
    // Publishing and unpublishing both wait for the log-in; if it fails, the publication stays as
    // it is.
    if (!Authentifier()) return;
    if (execution == EtatsActionsServeurHttp::TypeExecutionPublication::Depublier)
        publication->Depublier();
    else
        publication->Publier();
}

void TGestionServeurAdministreServeurHttp::ActualiserActionArretApplication(TObject*) {
    // Asks the server directly instead of using the GetEtat record.
    Appliquer(ActionArretApplication(),
              EtatsActionsServeurHttp::ActionArretApplication(EstLocal(), EstEnCommunication(),
                                                              EstServiceWindowsDemarre(),
                                                              InterlocuteurServeur() != nullptr),
              false, true);
}

void TGestionServeurAdministreServeurHttp::ExecuterActionArretApplication(TObject*) {
    if (!Authentifier()) return;
    // A failed log-in has already returned silently; a successful one without the administration
    // right ends in a message instead of a stop.
    if (DroitAdministrationAccorde())
        ArreterApplication();
    else
        I_MessageSimple::MessageSansTitre(RS_DroitsInsuffisants);
}

void TGestionServeurAdministreServeurHttp::ActualiserActionServiceWindows(TObject*) {
    const uint8_t etatService = GetEtatServiceWindows();
    // Whether the service is started is asked only in service state 2; in another state the test
    // short-circuits to false.
    const bool demarre = etatService == 2 && EstServiceWindowsDemarre();
    // An empty caption goes in because the real one is set below through the virtual
    // GetLibelleActionServiceWindows, which a derived class can override.
    TypeEtatAction etat = EtatsActionsServeurHttp::ActionServiceWindows(
        etatService, demarre, EstEnCommunication(), ArretServiceWindowsToujoursPossible(),
        GetEtat().Publie, String());
    // Picks the kind of caption: service state 1 gives 0, state 2 with the service started gives
    // 2, and the rest give 1, including state 2 with the service stopped.
    const uint8_t genre = etatService == 1 ? 0 : demarre ? 2 : 1;
    if (etat.Visible) GetLibelleActionServiceWindows(etat.Libelle, genre);
    // The caption flag is etat.Visible, so hiding the action does not overwrite its caption with
    // the empty string passed above.
    Appliquer(ActionServiceWindows(), etat, etat.Visible, true);
}

void TGestionServeurAdministreServeurHttp::ExecuterActionServiceWindows(TObject*) {
    const uint8_t etatService = GetEtatServiceWindows();
    const bool demarre = etatService == 2 && EstServiceWindowsDemarre();
    const auto execution = EtatsActionsServeurHttp::ExecutionServiceWindows(etatService, demarre);
    using E = EtatsActionsServeurHttp::TypeExecutionServiceWindows;
    // Returns ahead of the forced refresh at the end, since nothing was done.
    if (execution == E::Rien) return;
    TypeAdministrationServicesWindows& administration = AdministrationServicesWindows();
    try {
        switch (execution) {
        case E::Installer:
            InstallerServiceWindows();
            break;
        case E::Demarrer:
            if (administration.Demarrer) administration.Demarrer(IdentifiantServiceWindows());
            break;
        case E::Arreter:
            // Of the three operations, the stop is the one that goes through the log-in and the
            // administration right. Its early returns leave the whole method, so the final refresh
            // is skipped as well.
            if (!Authentifier()) return;
            if (!DroitAdministrationAccorde()) {
                I_MessageSimple::MessageSansTitre(RS_DroitsInsuffisants);
                return;
            }
            // Refreshing is switched off and the lock set before the stop is requested, so both
            // are in place while the service goes down. A null lock is simply skipped.
            SetServiceActualisationActif(false);
            if (IVerrouillageAdministrationAuthentification* verrou = Verrouillage())
                verrou->DefinirVerrouillage(true);
            if (administration.Arreter) administration.Arreter(IdentifiantServiceWindows());
            break;
        case E::Rien:
            break;
        }
    } catch (const Exception& e) {
        // The Windows-services administration says why; nothing is swallowed.
        I_MessageSimple::MessageSansTitre(e.Message);
    }
    // Reached after a completed operation and after a caught exception alike, so the console
    // rereads the state even when the operation failed partway.
    ForcerActualisation(true, 0, 0);
}

void TGestionServeurAdministreServeurHttp::InstallerServiceWindows() {
    Ref<IDefinitionServiceWindows> definition =
        Interroger<IDefinitionServiceWindows>(GetDefinitionServiceWindows());
    // ExecuterActionServiceWindows catches this and shows its text; another caller has to handle
    // the exception itself.
    if (!definition) throw Exception(RS_CheminExecutableServiceNonRenseigne);
    TypeAdministrationServicesWindows& administration = AdministrationServicesWindows();
    if (administration.Installer) administration.Installer(definition->Definition());
}
