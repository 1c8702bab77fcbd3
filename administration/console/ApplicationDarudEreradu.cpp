/*
 * Builds, runs and takes down the graphical administration console. Initialiser creates the
 * services in dependency order and records them as extensions; AvantBouclePrincipale fetches them
 * back, checks for another instance, builds the main form and starts the server set;
 * ApresBouclePrincipale and Finaliser undo these two stages. Two facts steer the paths: whether
 * the stored list of remote servers is active, and FADistance, which is also true when the command
 * line names one remote server. The set itself is held by a plain pointer and ends through
 * Liberer.
 */
#include "administration/console/ApplicationDarudEreradu.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Application/ImplMonsieurFiche.h"
#include "administration/confighttp/SessionsClientsHttpAppGraphique.h"
#include "administration/console/ClientSvcMajGraphique.h"
#include "administration/console/StockageParametresInternet.h"
#include "administration/console/StrategieMethodeEnvoiCA.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/ParametresDelegationCas.h"
#include "administration/delegations/ParametresDelegationOidc.h"
#include "administration/delegations/ParametresDelegationSaml.h"
#include "administration/delegations/ParametresDelegationWsFed.h"
#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"
#include "administration/screens/FrameBandeauListeServeursADistance.h"
#include "administration/servers/AfficheurMessagesEvenementsReseau.h"
#include "administration/servers/EntiteAdministrableListeServeursADistance.h"
#include "administration/servers/Fiche_RechercheServeurParUDP.h"
#include "administration/servers/Fiche_SaisieConnexionClient.h"
#include "administration/servers/Fiche_SaisieLibellesServeurAdministre.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "administration/servers/ImplListeServeursAdministresADistance.h"
#include "administration/servers/ImplVerrouillageAdminAS.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/IdentiteInformationApplication.h"
#include "application/ImplGestionInstancesApplication.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "application/ImplListePersistanceParametresApplicatif.h"
#include "communication/GestionDonneesAnnexesComposee.h"
#include "communication/NomsTubesNommes.h"
#include "debug/GestionRapportErreurAppGraphique.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_GestionMessagesEvenementsReseau.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/TestElemConfigClientsHttp.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/json/I_RefJsonObject.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"
#include "sessions/annexes/GestionDonneesAnnexesSession.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "sessions/session/ExceptionDeconnexionClient.h"
#include "windows/ChiffreurAESSerialisable.h"

#include <algorithm>
#include <utility>

KT_CHAINE_RESSOURCE(RS_PortServeurInterdit_D, u"Le port %d n'est pas autorisé dans ce contexte");
// Filled with the port before it is narrowed, so the message shows the number that was given, such
// as 70000.
KT_CHAINE_RESSOURCE(RS_PortServeurHorsBornes_D,
                    u"Le port %d n'est pas un numéro de port valide : il doit être compris entre "
                    u"1 et 65535.");

KT_DEFINIR_CLASSE(TApplicationDarudEreradu, TApplicationCommuneGraphique)

namespace {

constexpr const Char* kSuffixeInstanceDistant = u"DISTANT";
constexpr const Char* kSuffixeInstanceLocal = u"LOCAL";
// The user agent never carries the computer's full name: it would tell every site the
// machine's name and domain.
constexpr bool kUserAgentAvecNomOrdinateur = false;
// One common look for the wait animations of every skin.
constexpr TProgressionAnimation kAnimationCommune = static_cast<TProgressionAnimation>(0);
// The main window's first size, when its own creation gave it none.
constexpr int32_t kLargeurFenetre = 1024;
constexpr int32_t kHauteurFenetre = 700;
// The port a new remote server starts with.
constexpr uint16_t kPortDefautServeurADistance = 8092;

} // namespace

// Assigning a fresh value clears whatever the record held before; only the two removal messages
// then receive a text here, and the other fields stay as default-built.
void TypePersonnalisationAffichage::Init() {
    *this = TypePersonnalisationAffichage();
    MessageConfirmationSuppressionServeurSansSWin =
        String(RS_ConfirmationSuppressionServeurSansSWin);
    MessageConfirmationSuppressionServeurAvecSWin =
        String(RS_ConfirmationSuppressionServeurAvecSWin);
}

namespace ApplicationDarudEreradu {

// Returns a default-built record unless the switch, the address and the port are all on the
// command line. A port that is out of range or forbidden throws instead, so such a request is not
// quietly taken for an ordinary start.
TypeInfosAdministrationADistance
LireInfosAdministrationADistance(const std::vector<uint16_t>& APortInterdits) {
    TypeInfosAdministrationADistance infos;
    if (!TLigneDeCommande::ParametrePresent(u"AdminDistance")) return infos;
    String adresse, port;
    if (!TLigneDeCommande::ValeurParam(u"AdresseServeur", adresse)) return infos;
    if (!TLigneDeCommande::ValeurParam(u"PortServeur", port)) return infos;
    // Held in 32 bits until checked: narrowed at once, 73628 would become 8092 and pass the range
    // test.
    const int32_t valeur = StrToInt(port);
    // A port cut to 16 bits would reach another server than the one asked for.
    if (valeur < 1 || valeur > 65535) throw Exception(Format(RS_PortServeurHorsBornes_D, {valeur}));
    if (std::find(APortInterdits.begin(), APortInterdits.end(), valeur) != APortInterdits.end())
        throw Exception(Format(RS_PortServeurInterdit_D, {valeur}));
    infos.AdresseServeur = adresse;
    // Lossless after the range test, since 1 to 65535 fits in uint16_t.
    infos.PortServeur = static_cast<uint16_t>(valeur);
    // Set last, so the record is marked only once both the address and the port are accepted.
    infos.Active_MonoServeur = true;
    return infos;
}

} // namespace ApplicationDarudEreradu

// The forbidden ports are copied out of the span, so the caller's array need not outlive this
// call. The command-line check and the remote list both work from the copy.
TApplicationDarudEreradu::TApplicationDarudEreradu(IInformationApplication* AInformationApplication,
                                                   IContexteExecution* AContexteExecution,
                                                   std::span<const uint16_t> APortInterdits)
    : TApplicationCommuneGraphique(AInformationApplication, AContexteExecution, false),
      FPortInterdits(APortInterdits.begin(), APortInterdits.end()) {}

TApplicationDarudEreradu::~TApplicationDarudEreradu() {
    // Left by a finalisation that failed before the set went.
    if (FEnsemble) FEnsemble->Liberer();
}

void TApplicationDarudEreradu::Initialiser() {
    // Must run before the lookups that follow: this class adds none of the four services it
    // fetches here, so they have to be recorded already.
    TApplicationCommuneGraphique::Initialiser();
    const Ref<IAttente> attente = Get<IAttente>();
    const Ref<IDossierSpecial> dossier = Get<IDossierSpecial>();
    const Ref<IInformationApplication> information = Get<IInformationApplication>();
    const Ref<IListePersistanceParametresApplicatif> persistances =
        Get<IListePersistanceParametresApplicatif>();

    // Support mails always go over HTTP.
    StrategieMethodeEnvoiCA::Installer(
        Creer<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(SME_ForcerEnvoiHttp));

    // Kept in a member because the remote list and the administration lock are built on it further
    // down; Finaliser lets it go after both.
    FParametresApplication = Ref<IPersistanceParametresApplicatif>(
        TPersistanceParametresApplicatif::CreateApplication(information.Get(), dossier.Get()));
    Get<IGestionSkin>()->SetTypeAnimation(kAnimationCommune);
    persistances->AjouterPersistance(FParametresApplication.Get());
    const Ref<IPersistanceParametresApplicatif> config(
        TPersistanceParametresApplicatif::CreateConfig(information.Get(), dossier.Get(),
                                                       NDS_AppliVersionnee, String()));
    persistances->AjouterPersistance(config.Get());

    // Created ahead of the remote list and the server set, whose constructors both receive it.
    const Ref<IGestionTraitementDiffere> gestion(Creer<TGestionTraitementDiffere>());
    AjouterExtension(IGestionTraitementDiffere::IID, gestion.Get());

    // The configuration tests' own request per test address.
    TestElemConfigClientsHttp::InstallerCreation();
    // One object serves the mail settings, the update client and the error reports, so it has to
    // exist before any of them is built.
    const Ref<ISessionsClientsHttp> sessions(Creer<TSessionsClientsHttpAppGraphique>(
        information.Get(), dossier.Get(), kUserAgentAvecNomOrdinateur));
    // Its graphical face too, for the windows that open the HTTP configuration.
    AjouterExtensions({ISessionsClientsHttp::IID, ISessionsClientsHttpAppGraphique::IID},
                      sessions.Get());

    const Ref<TAncienEditeurParametresEmails> editeur(
        Creer<TAncienEditeurParametresEmails>(sessions.Get(), information.Get(), attente.Get()));
    const Ref<TStockageParametresInternet> stockage(Creer<TStockageParametresInternet>(
        spiFichiersParametres, kOptionComptesSansEnvoiSurServeur, information.Get(), dossier.Get(),
        sessions.Get(), attente.Get(), persistances.Get()));
    // The editor is attached before the storage is recorded, so a lookup by IID finds it in place.
    // The mail sending manager comes later, in AvantBouclePrincipale.
    stockage->SetEditeurParametres(editeur.Get());
    AjouterExtension(IStockageParametresInternet::IID,
                     static_cast<IStockageParametresInternet*>(stockage.Get()));

    const Ref<IListeServeursAdministresADistance> liste(Creer<TListeServeursAdministresADistance>(
        FParametresApplication.Get(), gestion.Get(), FPortInterdits));
    AjouterExtension(IListeServeursAdministresADistance::IID, liste.Get());

    // Throws on a refused port, which ends Initialiser before the update client and the server set
    // are built.
    FInfosADistance = ApplicationDarudEreradu::LireInfosAdministrationADistance(FPortInterdits);
    const bool listeActive = liste->GetActive();
    // The two sources of remote mode are not interchangeable later on. With an inactive list and a
    // command line naming port 8092, FADistance is true and an update client is made, yet the
    // instance suffix is LOCAL and no extra list entity is created.
    FADistance = FInfosADistance.Active_MonoServeur || listeActive;

    MonsieurFiche::Recenser();

    if (FADistance) {
        TypeParametresIntegresClientSvcMaj parametres;
        const Ref<TClientBasNiveauSvcMajGraphique> basNiveau(Creer<TClientBasNiveauSvcMajGraphique>(
            information.Get(), attente.Get(), config.Get(), sessions.Get(), parametres));
        const Ref<IClientSvcMaj> client(Creer<TClientSvcMajGraphiqueSecondaire>(basNiveau.Get()));
        // One wrapper is recorded under both IIDs, so the two lookups in AvantBouclePrincipale
        // reach the same object.
        AjouterExtensions({IClientSvcMaj::IID, IClientSvcMajSecondaire::IID}, client.Get());
    }

    // Both records are reset before Personnaliser receives them, so it starts from the defaults
    // and nothing overwrites what it sets. The skin, the texts and the server set below read the
    // result, and therefore have to come after it.
    FPersonnalisationAffichage.Init();
    FPersonnalisationInstanciationServeursAdministres =
        TypePersonnalisationInstanciationServeursAdministres();
    Personnaliser(sessions.Get(), attente.Get(), listeActive, FPersonnalisationAffichage,
                  FPersonnalisationInstanciationServeursAdministres);
    Get<IGestionSkin>()->SetJeuCouleursGenre(0, FPersonnalisationAffichage.JeuxCouleursAffichage);

    const String nomTube = NomTubeNommeApplication(information.Get());
    // The set receives these four texts rather than the whole display record; they are copied
    // after Personnaliser so that its wording is the one used.
    TypeTextesGestionServeursAdministres textes;
    textes.TitreMenuAjoutServeur = FPersonnalisationAffichage.TitreMenuAjoutServeur;
    textes.MessageConfirmationAjoutServeur =
        FPersonnalisationAffichage.MessageConfirmationAjoutServeur;
    textes.MessageConfirmationSuppressionServeurSansSWin =
        FPersonnalisationAffichage.MessageConfirmationSuppressionServeurSansSWin;
    textes.MessageConfirmationSuppressionServeurAvecSWin =
        FPersonnalisationAffichage.MessageConfirmationSuppressionServeurAvecSWin;
    // The identity object is filled before the set is built, because the set's constructor
    // receives it.
    const Ref<IRefJsonObject> identite = I_RefJsonObject::RefJsonObject(nullptr, true);
    IdentiteInformationApplication::Ecrire(identite.Get(), information.Get());
    // Built once the list, the deferred processing and the personalised instantiator all exist,
    // since it takes each of them. The member is a plain pointer: Finaliser releases it, or the
    // destructor when Finaliser did not get that far.
    FEnsemble = Creer<TGestionServeursAdministres>(
        FPersonnalisationInstanciationServeursAdministres.Instanciateur.Get(), nomTube,
        FPersonnalisationInstanciationServeursAdministres.NombreMaximumServeurs, textes,
        FInfosADistance, liste.Get(), gestion.Get(), information.Get(), attente.Get(),
        dossier.Get(), identite.Get());
    AjouterExtension(IGestionServeursAdministres::IID,
                     static_cast<IGestionServeursAdministres*>(FEnsemble));

    // The suffix follows the list alone: a console started for one remote server shares the
    // local console's place.
    AjouterExtension(IGestionInstancesApplication::IID,
                     Creer<TGestionInstancesApplication>(information.Get(), false, 4,
                                                         listeActive ? kSuffixeInstanceDistant
                                                                     : kSuffixeInstanceLocal));

    // The lock is created on the finished set, which is why Finaliser has to stop the set before
    // removing the lock.
    ImplVerrouillageAdminAS::CreerEtRecenser(FEnsemble, FParametresApplication.Get());

    AjouterExtension(IGestionRapportErreur::IID,
                     Creer<TGestionRapportErreurAppGraphique>(information.Get(), sessions.Get()));

    DeclarerClassesSerialisables();
}

// Runs at the end of Initialiser, before AvantBouclePrincipale starts the set, because a class
// must be declared before an answer that names it can be rebuilt. A new serialisable class that
// servers may send back needs its line here. Delegation settings and exceptions are declared
// through their own bases, not through TObjetSerialisable.
void TApplicationDarudEreradu::DeclarerClassesSerialisables() {
    // What a server sends back is rebuilt by class: the annex data, the disconnection and the
    // cipher of the authentication exchange, the descriptions of the delegation protocols.
    // The mail results and the other delegation settings join this list with their classes.
    TObjetSerialisable::DeclarerMetaInfoClasse(TGestionDonneesAnnexesComposee::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(
        TGestionDonneesAnnexesPreferencesLinguistiques::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(TGestionDonneesAnnexesSession::ClassInfo());
    TParametresDelegationAuthentification::DeclarerMetaInfoClasse<TParametresDelegationWsFed>();
    TParametresDelegationAuthentification::DeclarerMetaInfoClasse<TParametresDelegationSaml>();
    TParametresDelegationAuthentification::DeclarerMetaInfoClasse<TParametresDelegationCas>();
    TParametresDelegationAuthentification::DeclarerMetaInfoClasse<TParametresDelegationOidc>();
    EExceptionSerialisable::DeclarerMetaInfoClasse(EExceptionDeconnexionClient::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(TChiffreurAESSerialisable::ClassInfo());
    ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
}

// Only the list flag counts; the two unnamed services are ignored. An inactive list gives back a
// default-built record, and AvantBouclePrincipale passes its fields on without testing them, so
// callees must accept that state.
TypePersonnalisationInstanciateurServeurs
TApplicationDarudEreradu::PersonnaliserInstanciateurServeurs(ISessionsClientsHttp*, IAttente*,
                                                             bool AListeADistanceActive) {
    TypePersonnalisationInstanciateurServeurs p;
    if (!AListeADistanceActive) return p;
    // No tab caption, list title or creation-row caption: the screens' defaults.
    p.EntiteInstanciateurServeurs = Creer<TEntiteAdministrableListeServeursADistance>(
        Get<IVerrouillageAdministrationAuthentification>().Get(),
        Get<IGestionTraitementDiffere>().Get(), String(RS_GestionServeurDistants),
        u"IconeAjouterServeur", u"IconeNet64", Get<IListeServeursAdministresADistance>().Get(),
        kPortDefautServeurADistance, String(), String(), String());
    // The console has no about box yet: the about action does nothing.
    p.InstanciateurFrameBandeau = Ref<IInstanciateurFrameDarudEreradu>(
        Creer<TInstanciateurFrameBandeauListeServeursADistance>(nullptr, String()));
    return p;
}

// The global Application is passed as owner, but the form does not wait for it:
// ApresBouclePrincipale frees it explicitly, while the services it uses still exist.
TFormePrincipaleDarudEreradu* TApplicationDarudEreradu::CreerFormePrincipale() {
    return Creer<TFormePrincipaleDarudEreradu>(Application);
}

// Stage order matters here: services are fetched, the instance check may end the run, then the
// form is created and given its services before the server set starts. The form is shown last,
// when set, personalisation and mail sending are ready.
void TApplicationDarudEreradu::AvantBouclePrincipale() {
    TApplicationCommuneGraphique::CreerFenetrePrincipale();
    const Ref<IAttente> attente = Get<IAttente>();
    (void)Get<IDossierSpecial>();
    (void)Get<IListePersistanceParametresApplicatif>();
    const Ref<IInformationApplication> information = Get<IInformationApplication>();
    const Ref<IGestionInstancesApplication> instances = Get<IGestionInstancesApplication>();
    const Ref<IGestionServeursAdministres> serveurs = Get<IGestionServeursAdministres>();
    const Ref<IGestionSkin> skin = Get<IGestionSkin>();
    const Ref<IMonsieurFiche> fiche = Get<IMonsieurFiche>();
    const Ref<IStockageParametresInternet> stockage = Get<IStockageParametresInternet>();
    const Ref<IVerrouillageAdministrationAuthentification> verrouillage =
        Get<IVerrouillageAdministrationAuthentification>();
    const Ref<IGestionTraitementDiffere> gestion = Get<IGestionTraitementDiffere>();
    const Ref<IListeServeursAdministresADistance> liste = Get<IListeServeursAdministresADistance>();
    const Ref<ISessionsClientsHttp> sessions = Get<ISessionsClientsHttp>();
    // Only remote mode has an update client.
    const Ref<IClientSvcMaj> clientMaj = Get<IClientSvcMaj>(!FADistance);
    (void)Get<IClientSvcMajSecondaire>(true);
    (void)Get<IGestionCacheImages>();

    // The same FADistance test guards the matching Arreter in ApresBouclePrincipale; outside
    // remote mode clientMaj may be null.
    if (FADistance) clientMaj->Demarrer();

    // A second console of the same kind tells the first one and ends without a word.
    String raison;
    // On refusal no main form is created and the set is not started, which is why
    // ApresBouclePrincipale tests the form before freeing it.
    if (!instances->VerifierInstances(1, raison, true)) {
        if (Application) Application->Terminate();
        return;
    }

    FTitreApplication = information->GetLibelleApplication();

    FFormePrincipale = CreerFormePrincipale();
    if (Application) Application->DefinirFormePrincipale(FFormePrincipale);
    // A caption the form already gave itself wins; the application's name only fills an empty one.
    if (FFormePrincipale->Caption().empty()) FFormePrincipale->SetCaption(FTitreApplication);
    // The form gets its services before the set starts and before the personalisation is applied.
    FFormePrincipale->AffecterServices(sessions.Get(), attente.Get(), gestion.Get(), liste.Get(),
                                       verrouillage.Get(), serveurs.Get(), skin.Get(),
                                       information.Get(), fiche.Get());

    // The console's own dialogs, unless a caller gave others: the entity's labels and the
    // connection of a remote server's entry.
    auto& services = TGestionServeurAdministreSignale::ServicesConsole();
    // The reference reaches the shared record itself, so the dialog chosen here stays in place for
    // later callers, and one set beforehand is kept.
    if (!services.SaisirLibelles)
        services.SaisirLibelles = &TFicheSaisieLibellesServeurAdministre::Saisir;
    // Taken by reference on purpose: with a copy, the assignment below would be lost and the
    // dialog would have no search function. The lambda captures nothing, so it may stay in this
    // slot after the application object is gone.
    auto& recherche = TFicheSaisieConnexionClient::RechercheServeur();
    if (!recherche)
        recherche = [](TypeParametresRechercheUDPClient& AParametres,
                       const TypeParametresRechercheUDPClient& ADefauts,
                       IInformationApplication* AInformation, bool AAvecNomBase,
                       const TypeCriteresRechercheUDP& ACriteres, const String& ACaption,
                       TypeAffichageServeurUDP& AServeur) {
            return RechercherServeurParUDP(AParametres, ADefauts, AInformation, AAvecNomBase,
                                           ACriteres, ACaption, nullptr, nullptr, AServeur);
        };
    auto& saisieConnexion = TFormePrincipaleDarudEreradu::SaisieConnexionServeur();
    if (!saisieConnexion)
        saisieConnexion = [](TypeServeurAdministreADistance& AServeur,
                             const std::vector<uint16_t>& APortsInterdits) {
            // No search offered here: the application is not needed.
            TypeParametresRechercheUDPClient parametres;
            // Only the address, port and name of the entry are handed to the dialog; the entry's
            // other fields stay out of its reach.
            return SaisirConnexionClient(
                nullptr, parametres, parametres, false, TypeCriteresRechercheUDP(), APortsInterdits,
                AServeur.AdresseServeur, AServeur.PortServeur, AServeur.Nom);
        };

    // The console itself has no diagnosis to offer: the display is there for the components
    // that report network events.
    AjouterExtension(IGestionMessagesEvenementsReseau::IID,
                     Creer<TAfficheurMessagesEvenementsReseau>(false, nullptr, gestion.Get(),
                                                               nullptr, sessions.Get(),
                                                               attente.Get(), nullptr));

    // Asks the list itself and not FADistance: a console started for a single remote server with
    // the list inactive gets no extra entity and no extra banner.
    const TypePersonnalisationInstanciateurServeurs supplementaire =
        PersonnaliserInstanciateurServeurs(sessions.Get(), attente.Get(), liste->GetActive());
    // The member keeps the banner instantiator alive, because the form receives only a plain
    // pointer to it below.
    FInstanciateurBandeauSupplementaire = supplementaire.InstanciateurFrameBandeau;
    serveurs->Demarrer(supplementaire.EntiteInstanciateurServeurs);

    const TypePersonnalisationAffichage& p = FPersonnalisationAffichage;
    // Remote mode is passed as FADistance, so it also covers the single server of the command
    // line. Two banner instantiators go along: the one chosen by Personnaliser and the extra one
    // for the active list.
    FFormePrincipale->AffecterPersonnalisation(
        FADistance, p.NomImageProduit, p.NomImageVerrouillage, p.LogoEnteteFicheAssistance,
        p.StrechImageVerrouillage, p.NomImageBoutonDemarrer, p.IdentifiantMFicheDemarrer,
        p.JeuxCouleursAffichage, p.CouleurFond, p.OcculterModificationLibelles,
        FPersonnalisationInstanciationServeursAdministres.InstanciateurFrameBandeau.Get(),
        FInstanciateurBandeauSupplementaire.Get(), p.OptionsAdminConfigSuppl, p.MinHeight,
        p.MinWidth);

    // Held in a member while the storage is given a plain pointer; ApresBouclePrincipale clears
    // the storage's pointer before dropping this reference.
    FGestionnaireEnvoiEMail = Ref<TGestionnaireMethodeEnvoiEMail>(
        Creer<TGestionnaireMethodeEnvoiEMail>(Creer<TInstanciateurConvertisseurStandard>(),
                                              Creer<TInstanciateurProtectionEnvoiCasParCas>()));
    // The sending method is added before the storage receives the manager, so the storage gets one
    // that can already send.
    FGestionnaireEnvoiEMail->AjouterConstructeurMethode(
        Creer<TConstructeurMethodeSmtpAsync>(attente.Get()));
    stockage->SetGestionnaireMethodeEnvoi(FGestionnaireEnvoiEMail.Get());

    // The message loop shows its main form.
    if (FFormePrincipale->Width() <= 0 || FFormePrincipale->Height() <= 0) {
        // One missing dimension is enough to replace both: a form 800 wide and 0 high becomes 1024
        // by 700, while one of 800 by 600 keeps its size and position.
        FFormePrincipale->SetPosition(poScreenCenter);
        FFormePrincipale->SetBounds(0, 0, kLargeurFenetre, kHauteurFenetre);
    }
    FFormePrincipale->Show();
}

// Undoes the run phase and must cope with one that ended early, so the form, the set and several
// services are tested before use. Users go before what they use: the form first, then the set,
// then the instantiators and the deferred processing.
void TApplicationDarudEreradu::ApresBouclePrincipale() {
    if (FADistance)
        if (const Ref<IClientSvcMaj> client = Get<IClientSvcMaj>(true)) client->Arreter();
    // The storage lets go of the manager before the member does; the other order could leave it
    // pointing at a destroyed object.
    if (const Ref<IStockageParametresInternet> stockage = Get<IStockageParametresInternet>(true))
        stockage->SetGestionnaireMethodeEnvoi(nullptr);
    FGestionnaireEnvoiEMail = nullptr;
    if (FFormePrincipale) {
        // The form is withdrawn from Application before it is freed, so Application does not keep
        // a dangling main form. Another form registered in the meantime is left alone.
        if (Application && Application->MainForm() == FFormePrincipale)
            Application->DefinirFormePrincipale(nullptr);
        FreeAndNil(FFormePrincipale);
    }
    // The set frees the extra entity and lets its servers go.
    if (FEnsemble) FEnsemble->Arreter();
    // Released only now, since the form was given a plain pointer to it and the set was started
    // with the entity that came with it.
    FInstanciateurBandeauSupplementaire = nullptr;
    FPersonnalisationAffichage = TypePersonnalisationAffichage();
    // Drops the instantiator the set was built with, which is why the set is stopped first.
    FPersonnalisationInstanciationServeursAdministres =
        TypePersonnalisationInstanciationServeursAdministres();
    // Stopped after the form and the set, both of which were handed this service and could still
    // use it until then.
    if (const Ref<IGestionTraitementDiffere> gestion = Get<IGestionTraitementDiffere>(true))
        gestion->Arreter();
    SupprimerExtension(IGestionMessagesEvenementsReseau::IID);
    // The base window was created first in AvantBouclePrincipale and goes last here.
    TApplicationCommuneGraphique::LibererFenetrePrincipale();
}

// Takes down what Initialiser built, dependents before the services they were given. After a
// normal run the set has already been stopped by ApresBouclePrincipale, so its Arreter must
// tolerate a second call.
void TApplicationDarudEreradu::Finaliser() {
    // The lock and the entities hold each other: the set stops (the lock hears each removal)
    // before the lock goes, also when the run phase never ran.
    if (FEnsemble) FEnsemble->Arreter();
    SupprimerExtension(IGestionRapportErreur::IID);
    SupprimerExtension(IVerrouillageAdministrationAuthentification::IID);
    SupprimerExtension(IGestionInstancesApplication::IID);
    SupprimerExtension(IPersistanceParametresApplicatif::IID);
    // The set is withdrawn from the extensions before it is released, so no lookup can hand it out
    // while it is going away.
    SupprimerExtension(IGestionServeursAdministres::IID);
    // The member is emptied before Liberer runs, so the destructor cannot release the set a second
    // time, even if Liberer throws.
    if (TGestionServeursAdministres* ensemble = std::exchange(FEnsemble, nullptr))
        ensemble->Liberer();
    SupprimerExtension(IClientSvcMaj::IID);
    SupprimerExtension(IMonsieurFiche::IID);
    // Removed after the set, which was built with this list.
    SupprimerExtension(IListeServeursAdministresADistance::IID);
    SupprimerExtension(IStockageParametresInternet::IID);
    // Follows the update client and the mail storage, both built on the sessions; the deferred
    // processing goes after the list that received it.
    SupprimerExtension(ISessionsClientsHttp::IID);
    SupprimerExtension(IGestionTraitementDiffere::IID);
    FParametresApplication = nullptr;
    // Clears the process-wide mail strategy installed by Initialiser, so it does not outlive this
    // application.
    StrategieMethodeEnvoiCA::Installer(nullptr);
    // The base comes last, mirroring its first place in Initialiser, so its services remain
    // available during the removals above.
    TApplicationCommuneGraphique::Finaliser();
}
