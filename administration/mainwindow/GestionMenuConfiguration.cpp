/*
 * Builds the actions of a configuration menu, files them into named sectors of a menu structure,
 * and renders that structure into whichever menu item is attached. Construction runs in a fixed
 * order: actions and image list first, then flags and collaborators, then captions, sectors and
 * the shield picture; no entry appears until a menu is attached. Afterwards each action's update
 * handler decides whether it shows, and its execute handler forwards to a collaborator or a
 * dialog, coping with collaborators that are null. Two process-wide hooks, shared by all
 * instances, can replace the shield loader and the language count.
 */
#include "administration/mainwindow/GestionMenuConfiguration.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Application/Fiche_ChoixLangue.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "application/UtilAffichageListeActions.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"

#include <utility>

KT_DEFINIR_CLASSE(TGestionMenuConfiguration, TComponent)

KT_CHAINE_RESSOURCE(RS_ActionNonRealisable, u"Cette action n'est pas réalisable pour le moment.");
KT_CHAINE_RESSOURCE(RS_TitreAdminWindows, u"Administration des paramètres Windows");

namespace {

constexpr const Char* KCategorie = u"Assistance";

// A static inside a function is built on first use, so a hook can be set from other static
// initialisation without depending on its order. The reference returned lets the same function
// serve for reading and replacing.
TGestionMenuConfiguration::TChargeurBouclier& ChargeurBouclier() {
    static TGestionMenuConfiguration::TChargeurBouclier chargeur;
    return chargeur;
}

TGestionMenuConfiguration::TNombreLangues& NombreLangues() {
    static TGestionMenuConfiguration::TNombreLangues nombre;
    return nombre;
}

} // namespace

TGestionMenuConfiguration::TNombreLangues
TGestionMenuConfiguration::DefinirNombreLangues(TNombreLangues ANombre) {
    // Returns the former hook so that the caller can put it back afterwards. The change affects
    // every instance, since the update handler reads the hook on each call.
    return std::exchange(NombreLangues(), std::move(ANombre));
}

TGestionMenuConfiguration::TChargeurBouclier
TGestionMenuConfiguration::DefinirChargeurBouclier(TChargeurBouclier AChargeur) {
    // The loader is read only while a module is being constructed, so a new one has no effect on
    // modules that already exist.
    return std::exchange(ChargeurBouclier(), std::move(AChargeur));
}

// FFiche is null when the owner is not a form; the handlers then pass a null owner to the dialogs.
// The structure exists before the actions, but nothing is filed in it here.
TGestionMenuConfiguration::TGestionMenuConfiguration(TComponent* AOwner)
    : TComponent(AOwner), FFiche(dynamic_cast<TForm*>(AOwner)),
      FStructureMenu(std::make_unique<TStructureMenu>()) {
    CreerActions();
}

TGestionMenuConfiguration::TGestionMenuConfiguration(
    TForm* AOwner, bool AAvecProfilsMessagerie, bool AAvecAProposDeLaBase,
    const TypeCollaborateursMenuConfiguration& ACollaborateurs,
    TypeAffichagesConfigAdminWindows AAffichagesAdminWindows)
    : TGestionMenuConfiguration(AOwner) {
    // The delegated constructor has finished by now, so every action pointer used below is set. It
    // also means that an exception thrown from here on runs the destructor.
    FAvecProfilsMessagerie = AAvecProfilsMessagerie;
    FAvecAProposDeLaBase = AAvecAProposDeLaBase;
    FAffichagesAdminWindows = AAffichagesAdminWindows;
    FCollaborateurs = ACollaborateurs;
    // Counted while the module lives.
    const TypeCollaborateursMenuConfiguration& c = ACollaborateurs;
    // FCollaborateurs keeps plain pointers for the handlers to call; these references are what
    // hold the objects. A collaborator added to the structure needs an entry here and a larger
    // FRefs: there are seven of each, and the loop is bounded by this array, not by FRefs.
    IInterface* tenus[] = {c.MiseAJourFichierVacances,
                           c.ParametresMessagerie,
                           c.DossierConfiguration,
                           c.InformationApplication,
                           c.Sessions,
                           c.Attente,
                           c.TesteurConnexion};
    for (size_t i = 0; i < std::size(tenus); ++i)
        FRefs[i] = Ref<IInterface>(tenus[i]);

    // These replace the captions given by CreerActions, which remain only on a module built with
    // the owner alone. For example "Action_ConfigClientsHttp" becomes "Configuration HTTP...".
    Action_GestionProfilMessagerie->SetCaption(u"Gérer les profils d'envoi d'e-mails");
    Action_ConfigClientsHttp->SetCaption(u"Configuration HTTP...");
    Action_TesterPerformancesConnexion->SetCaption(u"Diagnostiquer la connexion réseau ...");
    Action_MettreAJourFichierVacances->SetCaption(u"Mettre à jour le fichier vacances");
    Action_AdministrerParametresWindows->SetCaption(u"Administration des paramètres Windows ...");
    Action_AccederFichiersConfiguration->SetCaption(
        u"Accéder aux fichiers de configuration de l'application ...");
    Action_ChoixLangues->SetCaption(u"Langues ...");
    Action_APropos->SetCaption(u"A propos ...");
    Action_AProposDeLaBase->SetCaption(u"A propos de la base ...");

    ConstruireStructure();
    ChargerBouclier();
    // A value of 0 means no page to show, so the action is hidden; any other value shows it.
    Action_AdministrerParametresWindows->SetVisible(FAffichagesAdminWindows != 0);
}

TGestionMenuConfiguration::~TGestionMenuConfiguration() {
    // The attached menu may outlive the module: its entries, whose actions go now, and the
    // pictures it was given go first.
    FStructureMenu->ViderContenu(KSecteurMenuConfiguration);
    FStructureMenu.reset();
    if (FMenu) {
        // The pictures are withdrawn only if they are still this module's; a list that someone
        // else has set since is left in place.
        if (FMenu->SubMenuImages == FImages) FMenu->SubMenuImages = nullptr;
        // FMenu is still set only if the item is alive, because Notification clears it otherwise.
        // Unregistering keeps the item from later notifying a destroyed module.
        FMenu->RemoveFreeNotification(this);
    }
}

void TGestionMenuConfiguration::Notification(TComponent* AComponent, TOperation AOperation) {
    TComponent::Notification(AComponent, AOperation);
    // Without this the destructor and MettreAJourMenu would use a freed item. The comparison
    // matters because removals of other components arrive here too.
    if (AOperation == opRemove && AComponent == FMenu) FMenu = nullptr;
}

void TGestionMenuConfiguration::CreerActions() {
    ActionsMenuConfiguration = Creer<TActionList>(this);
    FImages = Creer<TImageList>(this);
    ActionsMenuConfiguration->Images = FImages;
    // The handlers are virtual and are called through member pointers, so a derived class's
    // override is reached when the action fires, even though the binding is made during base
    // construction.
    auto creer = [this](const Char* ACaption, void (TGestionMenuConfiguration::*AExecute)(TObject*),
                        void (TGestionMenuConfiguration::*AUpdate)(TObject*)) {
        auto* action = Creer<TAction>(this);
        action->SetCaption(ACaption);
        action->Category = KCategorie;
        action->SetActionList(ActionsMenuConfiguration);
        action->OnExecute = [this, AExecute](TObject* ASender) { (this->*AExecute)(ASender); };
        // Without an update handler OnUpdate stays unset and the action's state is left alone;
        // only the HTTP configuration action is created this way.
        if (AUpdate)
            action->OnUpdate = [this, AUpdate](TObject* ASender) { (this->*AUpdate)(ASender); };
        return action;
    };
    using T = TGestionMenuConfiguration;
    Action_GestionProfilMessagerie =
        creer(u"Gérer les profils de messagerie", &T::Action_GestionProfilMessagerieExecute,
              &T::Action_GestionProfilMessagerieUpdate);
    Action_ConfigClientsHttp =
        creer(u"Action_ConfigClientsHttp", &T::Action_ConfigClientsHttpExecute, nullptr);
    Action_TesterPerformancesConnexion = creer(u"Tester les performances de la connexion réseau...",
                                               &T::Action_TesterPerformancesConnexionExecute,
                                               &T::Action_TesterPerformancesConnexionUpdate);
    Action_MettreAJourFichierVacances =
        creer(u"Mettre à jour le fichier vacances", &T::Action_MettreAJourFichierVacancesExecute,
              &T::Action_MettreAJourFichierVacancesUpdate);
    Action_AdministrerParametresWindows = creer(u"Administration des paramètres Windows...",
                                                &T::Action_AdministrerParametresWindowsExecute,
                                                &T::Action_AdministrerParametresWindowsUpdate);
    Action_AccederFichiersConfiguration =
        creer(u"Accéder aux fichiers de configuration de l'application...",
              &T::Action_AccederFichiersConfigurationExecute,
              &T::Action_AccederFichiersConfigurationUpdate);
    Action_ChoixLangues =
        creer(u"Langues ...", &T::Action_ChoixLanguesExecute, &T::Action_ChoixLanguesUpdate);
    Action_APropos = creer(u"A propos ...", &T::Action_AProposExecute, &T::Action_AProposUpdate);
    Action_AProposDeLaBase = creer(u"A propos de la base ...", &T::Action_AProposDeLaBaseExecute,
                                   &T::Action_AProposDeLaBaseUpdate);
}

void TGestionMenuConfiguration::ConstruireStructure() {
    // The sectors are declared under their container before any action names them. Three receive
    // nothing here and stay available to callers of AjouterActionMenu.
    FStructureMenu->AjouterSecteurs(KSecteurMenuConfiguration,
                                    {KSecteurConfigurationKorva1, KSecteurConfigurationKorva2,
                                     KSecteurConfigurationTuto, KSecteurConfigurationConfig,
                                     KSecteurConfigurationAdmin, KSecteurAPropos});
    TStructureMenu& s = *FStructureMenu;
    s.AjouterActionMenu(KSecteurConfigurationConfig, Action_GestionProfilMessagerie, auDebut);
    s.AjouterActionMenu(KSecteurConfigurationConfig, Action_ConfigClientsHttp, aLaFin);
    s.AjouterActionMenu(KSecteurConfigurationConfig, Action_TesterPerformancesConnexion, aLaFin);
    s.AjouterActionMenu(KSecteurConfigurationConfig, Action_MettreAJourFichierVacances, aLaFin);
    s.AjouterActionMenu(KSecteurConfigurationAdmin, Action_AdministrerParametresWindows, aLaSuite);
    s.AjouterActionMenu(KSecteurConfigurationAdmin, Action_AccederFichiersConfiguration, aLaSuite);
    s.AjouterActionMenu(KSecteurAPropos, Action_ChoixLangues, aLaFin);
    s.AjouterActionMenu(KSecteurAPropos, Action_APropos, aLaFin);
    s.AjouterActionMenu(KSecteurAPropos, Action_AProposDeLaBase, aLaFin);
}

void TGestionMenuConfiguration::ChargerBouclier() {
    // An administrator gets no shield, and FImageBouclier keeps its -1.
    if (ServicesWindowsServeurAdministre::EstAdministrateurWindows()) return;
    TBitmap bouclier;
    const bool charge =
        ChargeurBouclier() ? ChargeurBouclier()(bouclier) : ChargerIconeBouclier(bouclier);
    // A loader that fails, or succeeds with an empty picture, leaves the action without an image;
    // construction carries on.
    if (!charge || bouclier.Empty()) return;
    // The list takes the picture's dimensions before the picture goes in. It is still empty at
    // this point, so no other image is affected by the resize.
    FImages->SetSize(bouclier.Width(), bouclier.Height());
    FImageBouclier = FImages->Add(&bouclier, nullptr);
    // Add gives a negative index on failure, which must not reach the action as an image index.
    if (FImageBouclier >= 0) Action_AdministrerParametresWindows->SetImageIndex(FImageBouclier);
}

void TGestionMenuConfiguration::AttacherMenu(TMenuItem* AMenu) {
    // Registration follows the current item only: the former one is dropped before the pointer is
    // replaced. Passing null therefore just detaches, stopping before anything is built.
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = AMenu;
    if (!FMenu) return;
    FMenu->FreeNotification(this);
    TUtilAffichageListeActions::AjouterListeImage(FImages, FMenu);
    MettreAJourMenu();
}

void TGestionMenuConfiguration::MettreAJourMenu() {
    if (FMenu) FStructureMenu->MettreAJourMenu(FMenu, u"");
}

void TGestionMenuConfiguration::AjouterActionMenu(const String& ASecteur, TAction* AAction,
                                                  TypePositionDansSecteur APosition) {
    // A null action is ignored, with no rebuild.
    if (!AAction) return;
    AAction->SetActionList(ActionsMenuConfiguration);
    FStructureMenu->AjouterActionMenu(ASecteur, AAction, APosition);
    MettreAJourMenu();
}

// --- handlers -------------------------------------------------------------------------------

void TGestionMenuConfiguration::Action_GestionProfilMessagerieExecute(TObject*) {
    // A missing provider and any exception from the dialog end in the same message, and nothing
    // escapes to the code that fired the action.
    try {
        if (!FCollaborateurs.ParametresMessagerie) throw Exception(RS_ActionNonRealisable);
        FCollaborateurs.ParametresMessagerie->GererProfilsMessagerie(
            FFiche, FCollaborateurs.Sessions, FCollaborateurs.InformationApplication,
            FCollaborateurs.Attente);
    } catch (...) {
        I_MessageSimple::MessageSansTitre(RS_ActionNonRealisable);
    }
}

void TGestionMenuConfiguration::Action_GestionProfilMessagerieUpdate(TObject*) {
    // The order of the tests matters: the provider is checked for null before it is asked, and it
    // is not asked at all when the flag is off.
    Action_GestionProfilMessagerie->SetVisible(
        FAvecProfilsMessagerie && FCollaborateurs.ParametresMessagerie &&
        FCollaborateurs.ParametresMessagerie->GestionProfilsAutorisee());
}

void TGestionMenuConfiguration::Action_ConfigClientsHttpExecute(TObject*) {
    if (!FCollaborateurs.Sessions) return;
    // The dialog goes over the application's main form when there is one, and otherwise over the
    // form that owns the module.
    TForm* principale = Application ? Application->MainForm() : nullptr;
    FCollaborateurs.Sessions->AfficherFicheConfig(principale ? principale : FFiche,
                                                  FCollaborateurs.Attente, false);
}

void TGestionMenuConfiguration::Action_TesterPerformancesConnexionExecute(TObject*) {
    if (FCollaborateurs.TesteurConnexion)
        FCollaborateurs.TesteurConnexion->Executer(Action_TesterPerformancesConnexion);
}

void TGestionMenuConfiguration::Action_TesterPerformancesConnexionUpdate(TObject*) {
    if (FCollaborateurs.TesteurConnexion) {
        FCollaborateurs.TesteurConnexion->Actualiser(Action_TesterPerformancesConnexion);
        // The tester has set the action's state itself; going on would hide it again.
        return;
    }
    Action_TesterPerformancesConnexion->SetEnabled(false);
    Action_TesterPerformancesConnexion->SetVisible(false);
}

void TGestionMenuConfiguration::Action_MettreAJourFichierVacancesExecute(TObject*) {
    if (FCollaborateurs.MiseAJourFichierVacances)
        FCollaborateurs.MiseAJourFichierVacances->MettreAJour();
}

void TGestionMenuConfiguration::Action_MettreAJourFichierVacancesUpdate(TObject*) {
    Action_MettreAJourFichierVacances->SetVisible(
        FCollaborateurs.MiseAJourFichierVacances &&
        FCollaborateurs.MiseAJourFichierVacances->EstApplicable());
}

void TGestionMenuConfiguration::Action_AdministrerParametresWindowsExecute(TObject*) {
    TypeParamConfigAdminWindows parametres;
    parametres.Titre = RS_TitreAdminWindows;
    // Read at each opening, so a value given through SetAffichagesAdminWindows applies the next
    // time the dialog is shown.
    parametres.Affichages = FAffichagesAdminWindows;
    Ref<ISessionsClientsHttp> sessions;
    // The dialog takes a different interface from the one the collaborator is held by, so it is
    // queried for here.
    Supports(FCollaborateurs.Sessions, sessions);
    FicheConfigAdminWindowsSkinnee::OuvrirConfigAdminWindows(FFiche, parametres, sessions.Get());
}

void TGestionMenuConfiguration::Action_AdministrerParametresWindowsUpdate(TObject*) {}

void TGestionMenuConfiguration::Action_AccederFichiersConfigurationExecute(TObject*) {
    // The action's update handler does not hide it when the provider is missing, so that case is
    // answered here with a message.
    if (!FCollaborateurs.DossierConfiguration) {
        I_MessageSimple::MessageSansTitre(RS_ActionNonRealisable);
        return;
    }
    GestionMenuConfiguration::AfficherFichiersConfiguration(
        FCollaborateurs.DossierConfiguration->GetDossierApplication());
}

void TGestionMenuConfiguration::Action_AccederFichiersConfigurationUpdate(TObject*) {}

void TGestionMenuConfiguration::Action_ChoixLanguesExecute(TObject*) {
    Fiche_ChoixLangue::AfficherChoixLangue();
}

void TGestionMenuConfiguration::Action_ChoixLanguesUpdate(TObject*) {
    // A choice needs at least two languages: a hook giving 1 hides the action, 2 shows it. Without
    // a hook the language dialog's own rule decides.
    const bool plusieurs =
        NombreLangues() ? NombreLangues()() > 1 : Fiche_ChoixLangue::ActionLanguesVisible();
    Action_ChoixLangues->SetVisible(plusieurs);
}

void TGestionMenuConfiguration::Action_AProposExecute(TObject*) {}

void TGestionMenuConfiguration::Action_AProposUpdate(TObject*) {}

void TGestionMenuConfiguration::Action_AProposDeLaBaseExecute(TObject*) {}

void TGestionMenuConfiguration::Action_AProposDeLaBaseUpdate(TObject*) {
    Action_AProposDeLaBase->SetVisible(FAvecAProposDeLaBase);
}

namespace GestionMenuConfiguration {

bool AfficherFichiersConfiguration(const String& AChemin) {
    // The path may come from a server's description: it is only ever a place to show, given
    // to the file manager as one argument, never a program to start.
    plateforme::TInfosFichier infos;
    bool montre = false;
    // The emptiness test must come first, since front() on an empty string is undefined. A
    // relative path such as "conf/app.ini" stops at the second test, before the disk is consulted.
    if (!AChemin.empty() && AChemin.front() == u'/' &&
        plateforme::LireInfosFichier(AChemin, infos)) {
        if (infos.EstDossier) {
            String dossier = AChemin;
            // The final slash marks a folder to open rather than an item to select: "/srv/conf" is
            // passed as "/srv/conf/", and a path already ending in a slash is unchanged.
            if (dossier.back() != u'/') dossier += u'/';
            montre = plateforme::AfficherDansGestionnaireFichiers(dossier);
        } else if (AChemin.back() != u'/') {
            montre = plateforme::AfficherDansGestionnaireFichiers(AChemin);
        }
    }
    // Reached by refused paths and also when the file manager call reports failure, so a false
    // result has always been announced to the user; callers need no message of their own.
    if (!montre) I_MessageSimple::MessageSansTitre(RS_ActionNonRealisable);
    return montre;
}

} // namespace GestionMenuConfiguration
