/*
 * Sets up one product's console on top of the generic one: it registers extra services at the
 * start, fills the records that shape the main window and the server entities, and adds an
 * offscreen mode. The base drives the order: Initialiser must run before Personnaliser, which
 * reads the services from the dictionary, and Finaliser withdraws the extensions before the base
 * goes. Offscreen, the window is captured to a PNG once the base has built it, and messages go to
 * the error output. Failures are passed on to the base's handling, with the process exit code set
 * on the way.
 */
#include "administration/console/ApplicationDarudEreraduHttpVellary.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "administration/console/ParametresRechercheUDP.h"
#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"
#include "administration/screens/FrameBandeauServeurHttpVellary.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/I_ClientSvcMajSecondaire.h"
#include "application/GestionMessageSimpleSortieErreur.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "application/IdentiteInformationApplication.h"
#include "application/ImplListePersistanceParametresApplicatif.h"
#include "application/Type_GenreEspace.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/HorsEcran.h"
#include "serialization/json/I_RefJsonObject.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "serialization/values/UtilitaireVar_Duree.h"

#include <limits>

KT_CHAINE_RESSOURCE(RS_AjouterUnServeurHttp, u"Ajouter un serveur VELLARY.net ...");

KT_DEFINIR_CLASSE(TApplicationDarudEreraduHttpVellary, TApplicationDarudEreradu)

namespace {

// Same value as kCodeSortieEchecDemarrage, so whoever launched the process cannot tell a failed
// run from a failed start by the code alone.
constexpr int32_t kCodeSortieEchecExecution = 1;

} // namespace

namespace ApplicationDarudEreraduHttpVellary {

// Initialiser gives this set to the skins and Personnaliser gives it to the window, so a change
// here reaches both. A TColor is laid out as 0x00BBGGRR: 0x00738600 is red 0x00, green 0x86, blue
// 0x73, not the RRGGBB order of the web.
TJeuxCouleurs JeuCouleursIdentite() {
    TJeuxCouleurs jeu;
    jeu.CouleurClaire = 0x00DEE3C1;
    jeu.CouleurMoyen = 0x00AEBF68;
    jeu.CouleurFoncee = 0x00738600;
    jeu.CouleurSombre = 0x00677224;
    jeu.Nom = u"Jeu couleur identité VLY";
    return jeu;
}

} // namespace ApplicationDarudEreraduHttpVellary

// The suffix is added to the full path without removing the extension: "console.exe" gives
// "console.exe.png".
String TApplicationDarudEreraduHttpVellary::FichierImageHorsEcran() {
    return plateforme::CheminExecutable() + u".png";
}

// Read from the command line at each call rather than kept in a field, so the message and failure
// hooks can ask it without relying on Initialiser having run.
bool TApplicationDarudEreraduHttpVellary::HorsEcran() {
    return TLigneDeCommande::ParametrePresent(u"-offscreen");
}

bool TApplicationDarudEreraduHttpVellary::ResterOuvert() {
    return TLigneDeCommande::ParametrePresent(u"-rester-ouvert");
}

// The base comes first because the lines after it fetch services from the dictionary. The test on
// IOutilDuree keeps the duration tools from being registered a second time.
void TApplicationDarudEreraduHttpVellary::Initialiser() {
    TApplicationDarudEreradu::Initialiser();
    // The application base has registered the duration tools already.
    if (!FDictionnaireExtensions->Connait(IOutilDuree::IID))
        UtilitaireVar_Duree::RecenserOutilDuree(*FDictionnaireExtensions);
    const Ref<IInformationApplication> information = Get<IInformationApplication>();
    TTypeGenreEspace::Initialiser(information.Get());
    const Ref<IPersistanceParametresApplicatif> persistance =
        Get<IListePersistanceParametresApplicatif>()->GetPersistance(NDS_Application);
    // The search settings are built over the application's own persistence, hence after it is
    // fetched, with kPortRechercheUDP as their port. Other code reaches them through the
    // dictionary, under the interface's IID.
    const Ref<IParametresRechercheUDP> recherche(Creer<TParametresRechercheUDP>(
        persistance.Get(), TypeParametresRechercheUDPClient::Create(kPortRechercheUDP)));
    Get<IGestionSkin>()->SetJeuCouleursAnimation(
        ApplicationDarudEreraduHttpVellary::JeuCouleursIdentite());
    AjouterExtension(IParametresRechercheUDP::IID, recherche.Get());
}

// Undoes Initialiser in reverse: the extensions added by this class leave while the base's
// services are still there, and the base finishes last.
void TApplicationDarudEreraduHttpVellary::Finaliser() {
    SupprimerExtension(IParametresRechercheUDP::IID);
    SupprimerExtension(IOutilDuree::IID);
    TApplicationDarudEreradu::Finaliser();
}

void TApplicationDarudEreraduHttpVellary::Personnaliser(
    ISessionsClientsHttp*, IAttente* AAttente, bool,
    TypePersonnalisationAffichage& APersonnalisationAffichage,
    TypePersonnalisationInstanciationServeursAdministres& APersonnalisationServeurs) {
    // An alias of the caller's record, so each assignment writes straight into it. The two
    // deletion questions are not assigned here and keep the text the caller's record already
    // holds.
    TypePersonnalisationAffichage& p = APersonnalisationAffichage;
    p.NomImageProduit = u"IconeLogoVY";
    p.NomImageVerrouillage = u"back_VELLARY";
    p.LogoEnteteFicheAssistance = u"IconeLogoVyViewerGeogebra";
    p.StrechImageVerrouillage = false;
    p.NomImageBoutonDemarrer.clear();
    p.IdentifiantMFicheDemarrer.clear();
    p.JeuxCouleursAffichage = ApplicationDarudEreraduHttpVellary::JeuCouleursIdentite();
    p.CouleurFond = KtJeuxCouleurs::CouleurFondPanneau();
    p.TitreMenuAjoutServeur = String(RS_AjouterUnServeurHttp);
    p.MessageConfirmationAjoutServeur.clear();
    p.OptionsAdminConfigSuppl = BitAffichage(cawServeurHttp);
    p.MinHeight = 0;
    p.MinWidth = 0;
    p.OcculterModificationLibelles = false;

    // The application's identity is written into a JSON object that the server entities receive
    // through the instantiator.
    const Ref<IInformationApplication> information = Get<IInformationApplication>();
    const Ref<IRefJsonObject> identite = I_RefJsonObject::RefJsonObject(nullptr, true);
    IdentiteInformationApplication::Ecrire(identite.Get(), information.Get());
    // The secondary update client exists in remote mode only. The sessions service has no
    // session yet to give the entities' journals: none.
    APersonnalisationServeurs.Instanciateur = Ref<IInstanciateurGestionServeurAdministre>(
        Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
            nullptr, AAttente, identite.Get(), Get<IMonsieurFiche>().Get(),
            Get<IGestionCacheImages>().Get(), Get<IGestionTraitementDiffere>().Get(),
            information.Get(), Get<IClientSvcMajSecondaire>(true).Get()));
    APersonnalisationServeurs.InstanciateurFrameBandeau =
        Ref<IInstanciateurFrameDarudEreradu>(Creer<TInstanciateurFrameBandeauServeurHttpVellary>());
    // The largest int32_t, 2147483647, amounts to no limit on the number of servers, which leaves
    // nothing to raise: hence the false on the next line.
    APersonnalisationServeurs.NombreMaximumServeurs = std::numeric_limits<int32_t>::max();
    APersonnalisationServeurs.SupporterAugmentationNombreMaximumServeurs = false;
}

TypePersonnalisationInstanciateurServeurs
TApplicationDarudEreraduHttpVellary::PersonnaliserInstanciateurServeurs(
    ISessionsClientsHttp* ASessions, IAttente* AAttente, bool AListeADistanceActive) {
    return TApplicationDarudEreradu::PersonnaliserInstanciateurServeurs(ASessions, AAttente,
                                                                        AListeADistanceActive);
}

// Painting stays outside the try block because PeindreHorsEcran sets the exit code of its own
// failures.
void TApplicationDarudEreraduHttpVellary::AvantBouclePrincipale() {
    try {
        TApplicationDarudEreradu::AvantBouclePrincipale();
    } catch (const EAbort&) {
        // EAbort derives from Exception, so its handler has to come first: placed second, it would
        // never be reached and a silent abort would end with a failure code.
        throw;
    } catch (const Exception&) {
        // The run phase shows the message and ends the loop; the process says it failed.
        plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecution);
        // A bare throw passes on the original exception with its real class, which the failure
        // report receives; throwing a copy as Exception would lose it.
        throw;
    }
    // The window is tested first: if the base returned without making one, there is nothing to
    // paint.
    if (FormePrincipale() && HorsEcran()) PeindreHorsEcran();
}

void TApplicationDarudEreraduHttpVellary::PeindreHorsEcran() {
    // Handles the messages already queued, paint requests among them, so that the window has drawn
    // itself before it is captured.
    Application->ProcessMessages();
    try {
        plateforme::EnregistrerImageFenetrePng(FormePrincipale(), FichierImageHorsEcran());
    } catch (...) {
        plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecution);
        // Leaves before Terminate: when the image cannot be written, the run ends through the
        // exception, with the failure code already set.
        throw;
    }
    // Asks the message loop to end instead of leaving the process here, so the normal teardown of
    // the window and services still takes place.
    if (!ResterOuvert()) Application->Terminate();
}

void TApplicationDarudEreraduHttpVellary::PileMessagesRecensee() {
    if (!HorsEcran()) return;
    const Ref<IPileGestionMessageSimple> pile =
        TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
    // Held by a local reference, so the handler is released on return if there is no stack to push
    // it on.
    const Ref<IGestionMessageSimple> gestion(Creer<TGestionMessageSimpleSortieErreur>());
    if (pile) pile->Empiler(gestion.Get());
}

// Offscreen nobody can answer a box: the text goes to the error output instead.
void TApplicationDarudEreraduHttpVellary::EchecInitialisation(TClass AClasse,
                                                              const String& AMessage) {
    // Set before the message is shown, so the code is already in place while a box waits for its
    // answer.
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecDemarrage);
    if (HorsEcran())
        plateforme::EcrireLigneSortieErreur(AMessage);
    else
        TApplicationDarudEreradu::EchecInitialisation(AClasse, AMessage);
}

// Covers the whole run phase, whereas AvantBouclePrincipale sets the code only for failures while
// the window is being set up. A failure that passes through both gets the same value twice.
void TApplicationDarudEreraduHttpVellary::EchecExecution(TClass AClasse, const String& AMessage) {
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecution);
    if (HorsEcran())
        plateforme::EcrireLigneSortieErreur(AMessage);
    else
        TApplicationDarudEreradu::EchecExecution(AClasse, AMessage);
}
