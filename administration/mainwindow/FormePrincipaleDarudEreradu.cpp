/*
 * Runs the main window of the administration console: a bar of servers, a banner and tool bar for
 * the active entity, its navigation tabs, and one area that holds a screen, an HTML status view or
 * the lock picture. FormCreate builds the controls, AffecterServices and then
 * AffecterPersonnalisation hand in what they work with, and FormShow starts the bar.
 * SurChangementServeurActif is the hub: it strips the window of the former entity and dresses it
 * for the new one, and FEntiteActive is what the other methods then read. Work that frees a screen
 * or must wait for input to end goes through deferred treatments, which share the flag FVivante
 * with the window so that they stop once it is destroyed.
 */
#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtWicImage.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtScrollBox.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtToolBar.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "CommunProduits/Application/TuningEcranPrincipaux2022.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/mainwindow/ControleServeurAdministrable.h"
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/GestionCreationSessionUtilisateur.h"
#include "administration/servers/GestionOptionsDynamiques.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "application/GestionSaisies.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/MenuKorva.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/tracing/EventLogger.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesPng.h"
#include "platform/vcl/ImagesWic.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RessourcesFiches.h"
#include "serialization/options/OptionsDarudEreradu.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"

#include <algorithm>
#include <cmath>

KT_DEFINIR_CLASSE(TFormePrincipaleDarudEreradu, TKtFenetrePrincipaleCommune, IActualisable,
                  IAbonneDemandeActionSurEntiteAdministrable, IAbonneGestionServeurAdministre,
                  IAbonneGestionServeursAdministres)
KT_DEFINIR_CLASSE(TTraitementDiffereActualisationBarre, TTraitementDiffere)
KT_DEFINIR_CLASSE(TTraitementDiffereChangementAffichage,
                  TTraitementDiffereAbonneEntiteAdministrable)
KT_DEFINIR_CLASSE(TTraitementDiffereChangementServeurAdministre, TTraitementDiffereServeurDuSet)
KT_DEFINIR_CLASSE(TTraitementDifferePassageALEtatEteint,
                  TTraitementDiffereApresSortieSaisieEtFermetureFiches)
KT_DEFINIR_CLASSE(TTraitementDiffereApplicationVerrouillage,
                  TTraitementDiffereApresSortieSaisieEtFermetureFiches)

KT_CHAINE_RESSOURCE(RS_Ouvrir, u"Ouvrir ...");
// The menu captions below are applied in FormCreate and replace those of the design, so a text
// changed only in the design function does not reach the user.
KT_CHAINE_RESSOURCE(RS_Quitter, u"Quitter");
// The %s takes the product's name, filled in by AffecterPersonnalisation; it is empty when there
// is no application information.
KT_CHAINE_RESSOURCE(RS_ProblemeInstallation,
                    u"Un problème est survenu lors de l'installation.\r\n Veuillez arrêter tous "
                    u"les services windows %s avant de relancer l'installation.");
KT_CHAINE_RESSOURCE(RS_MenuFichier, u"Fichier");
KT_CHAINE_RESSOURCE(RS_MenuConfiguration, u"Configuration");
KT_CHAINE_RESSOURCE(RS_ExceptionTestMenuKorva,
                    u"Exception de test du rapport d'erreur (MenuKorva)");

namespace {

// The skins: kind 0 for the screens' banner, kind 1 for the console's own panels.
constexpr int32_t kSkinEcrans = 0;
constexpr int32_t kSkinConsole = 1;
// The tool bar's neutral colour set.
const TJeuxCouleurs kJeuxCouleursNeutre{0x00E2E2E2, 0x00DCDBD9, 0x00776E6B, 0x004B4B4B, u"NEUTRE"};
// The size of the status view's and the lock's panel when no screen fills it.
constexpr int32_t kTaillePanneauVide = 200;
// The start button's distance to the right and bottom edges of its parent.
constexpr int32_t kMargeBoutonDemarrer = 20;
// The small UAC shield the platform stands in with a picture of its own.
const Char* const kImageBouclier = u"BouclierUAC";

// Whether the program (or its language module) holds that picture: a missing one shows
// nothing rather than the toolkit's red placeholder.
bool ImageRessourcePresente(const String& ANom) {
    // Opening the stream is the whole test, and the stream is closed again at once. Only
    // EResNotFound becomes False; another exception goes on to the caller.
    if (ANom.empty()) return false;
    try {
        TResourceStream flux(KtPNGImage::ModuleRessources(), ANom);
        return true;
    } catch (const EResNotFound&) {
        return false;
    }
}

// Makes a menu item owned by the window and adds it at the end of AParent, so the order of the
// calls is the order of the menu. An empty caption is passed for an item that gets its text from
// an action set just afterwards.
TMenuItem* Element(TFormePrincipaleDarudEreradu& AFiche, TMenuItem* AParent, const Char* ANom,
                   const String& ACaption) {
    auto* e = Creer<TMenuItem>(&AFiche);
    e->SetName(ANom);
    e->Caption = ACaption;
    AParent->Add(e);
    return e;
}

// Makes an action owned by the window and puts it in ActionsMainMenu, which therefore has to exist
// before the first call.
TAction* Action(TFormePrincipaleDarudEreradu& AFiche, const Char* ANom, const String& ACategorie,
                const String& ACaption) {
    auto* a = Creer<TAction>(&AFiche);
    a->SetName(ANom);
    a->Category = ACategorie;
    a->SetCaption(ACaption);
    a->SetActionList(AFiche.ActionsMainMenu);
    return a;
}

// Its design at 96 dpi.
void RessourceFormePrincipaleDarudEreradu(TFormePrincipaleDarudEreradu& AFiche) {
    using plateforme::EnfantFiche;
    AFiche.SetName(u"FormePrincipaleDarudEreradu");
    AFiche.SetCaption(u"Administration serveur Ormel");
    AFiche.SetClientWidth(1000);
    AFiche.SetClientHeight(680);
    // Alignment is held back until EnableAlign at the end of this function, so the children are
    // laid out once with their final bounds and not after each one is made. The two calls must
    // stay paired, or the window's own children would no longer be aligned.
    AFiche.DisableAlign();
    // The handlers capture the window by reference. They are stored in the window or in components
    // it owns, so they do not outlive what they refer to.
    AFiche.OnCloseQuery = [&AFiche](TObject* S, bool& C) { AFiche.FormCloseQuery(S, C); };
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };
    AFiche.OnDestroy = [&AFiche](TObject* S) { AFiche.FormDestroy(S); };
    AFiche.OnShow = [&AFiche](TObject* S) { AFiche.FormShow(S); };

    AFiche.PanelListeServeurs =
        EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelListeServeurs", alLeft);
    AFiche.PanelListeServeurs->SetBounds(0, 0, 130, 680);
    AFiche.PanelServeurActif =
        EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelServeurActif", alClient);

    AFiche.PanelBandeauServeur =
        EnfantFiche<TKtSkinPanel>(AFiche, AFiche.PanelServeurActif, u"PanelBandeauServeur", alTop);
    AFiche.PanelBandeauServeur->SetBounds(0, 26, 870, 64);
    AFiche.ImageBandeau =
        EnfantFiche<TImage>(AFiche, AFiche.PanelBandeauServeur, u"ImageBandeau", alLeft);
    AFiche.ImageBandeau->SetBounds(0, 0, 64, 64);
    AFiche.ImageBandeau->SetCenter(true);
    AFiche.ImageBandeau->SetShowHint(true);
    AFiche.ImageBandeau->SetVisible(false);
    // The tool bar and the button panel are only parked here with alNone; PreparerBarreOutils
    // moves both into a panel of their own and aligns them there.
    AFiche.MainToolBar =
        EnfantFiche<TKtToolBar>(AFiche, AFiche.PanelServeurActif, u"MainToolBar", alNone);
    AFiche.PanelBoutons =
        EnfantFiche<TKtPanelTitre>(AFiche, AFiche.PanelServeurActif, u"PanelBoutons", alNone);
    AFiche.PanelBoutons->OnMouseDown = [&AFiche](TObject* S, TMouseButton B, TShiftState Sh,
                                                 int32_t X, int32_t Y) {
        AFiche.PanelBoutonsMouseDown(S, B, Sh, X, Y);
    };
    AFiche.ImageDrapeau = EnfantFiche<TImage>(AFiche, AFiche.PanelBoutons, u"ImageDrapeau", alNone);
    AFiche.ImageDrapeau->SetBounds(0, 0, 24, 16);
    AFiche.BtnVerrou =
        EnfantFiche<TKtFlatBoutonImage>(AFiche, AFiche.PanelBoutons, u"BtnVerrou", alNone);
    AFiche.BtnVerrou->SetBounds(0, 0, 26, 26);
    AFiche.BtnVerrou->OnClick = [&AFiche](TObject* S) { AFiche.BtnVerrouClick(S); };

    AFiche.PanelPilotageServeur = EnfantFiche<TKtSkinPanel>(AFiche, AFiche.PanelServeurActif,
                                                            u"PanelPilotageServeur", alClient);
    AFiche.PanelPilotageServeur->OnPaint = [&AFiche](TObject* S) {
        AFiche.PanelPilotageServeurPaint(S);
    };
    AFiche.PanelBarreNavigation = EnfantFiche<TKtSkinPanel>(AFiche, AFiche.PanelPilotageServeur,
                                                            u"PanelBarreNavigation", alLeft);
    AFiche.PanelBarreNavigation->SetBounds(0, 0, 230, 590);
    AFiche.ImageProduit =
        EnfantFiche<TImage>(AFiche, AFiche.PanelBarreNavigation, u"ImageProduit", alBottom);
    AFiche.ImageProduit->SetBounds(0, 540, 230, 50);
    AFiche.ImageProduit->SetCenter(true);
    AFiche.ScrollBoxContainer = EnfantFiche<TKtScrollBox>(AFiche, AFiche.PanelPilotageServeur,
                                                          u"ScrollBoxContainer", alClient);
    AFiche.ScrollBoxContainer->SetAlignWithMargins(true);
    AFiche.ScrollBoxContainer->Margins()->SetBounds(4, 4, 4, 4);
    AFiche.ScrollBoxContainer->OnCanResize = [&AFiche](TObject* S, int32_t& W, int32_t& H,
                                                       bool& R) {
        AFiche.ScrollBoxContainerCanResize(S, W, H, R);
    };
    AFiche.SkinPanelArrondi =
        EnfantFiche<TKtSkinPanel>(AFiche, AFiche.ScrollBoxContainer, u"SkinPanelArrondi", alNone);
    // A provisional size: FormShow, AfficherAffichage and ScrollBoxContainerCanResize give the
    // panel its real bounds, since it is not aligned except while the lock screen is up.
    AFiche.SkinPanelArrondi->SetBounds(0, 0, kTaillePanneauVide, kTaillePanneauVide);
    // It shows the caption of a display that has no screen, or whose server needs a log-on.
    AFiche.SkinPanelArrondi->SetShowCaption(true);
    AFiche.SkinPanelArrondi->OnPostResize = [&AFiche](TObject* S) {
        AFiche.SkinPanelArrondiPostResize(S);
    };
    AFiche.LabelErreur =
        EnfantFiche<TKtLabel>(AFiche, AFiche.SkinPanelArrondi, u"LabelErreur", alTop);
    AFiche.LabelErreur->SetVisible(false);
    AFiche.LabelErreur->SetWordWrap(true);
    AFiche.KtHtmlViewer =
        EnfantFiche<TKtHTMLViewer>(AFiche, AFiche.SkinPanelArrondi, u"KtHtmlViewer", alNone);
    AFiche.KtHtmlViewer->SetBounds(0, 0, kTaillePanneauVide, kTaillePanneauVide);
    AFiche.KtHtmlViewer->SetVisible(false);
    // A link without content gives an empty address, on which KtHtmlViewerBeforeBrowse returns
    // before it looks for a server entry.
    AFiche.KtHtmlViewer->OnBeforeBrowse = [&AFiche](TObject* S, THtmlContent* AHC, bool& E) {
        const String url = AHC ? AHC->URL() : String();
        bool annuler = false;
        AFiche.KtHtmlViewerBeforeBrowse(S, url, annuler);
        E = false;
    };
    AFiche.KtHtmlViewer->OnHint = [&AFiche](TObject* S, const std::vector<THtmlContent*>& AHCs,
                                            String& AHint) {
        // The list is walked from its end and the first content with an identifier decides alone.
        // With {one with an Id, one without, null}, the null and the one without are passed over
        // and the first element answers. When none has an Id, AHint keeps the value it came with.
        for (auto it = AHCs.rbegin(); it != AHCs.rend(); ++it)
            if (*it && !(*it)->Id().empty()) {
                AFiche.KtHtmlViewerHint(S, (*it)->Id(), (*it)->Title(), AHint);
                return;
            }
    };

    AFiche.ActionsMainMenu = Creer<TActionList>(&AFiche);
    AFiche.ActionsMainMenu->SetName(u"ActionsMainMenu");
    AFiche.ActionQuitter = Action(AFiche, u"ActionQuitter", u"Fichier", u"&Quitter");
    AFiche.ActionQuitter->OnExecute = [&AFiche](TObject* S) { AFiche.CmdQuitterClick(S); };
    AFiche.ActionAjoutServeur =
        Action(AFiche, u"ActionAjoutServeur", u"Fichier", u"Ajouter un serveur ...");
    AFiche.ActionAjoutServeur->OnExecute = [&AFiche](TObject* S) {
        AFiche.ActionAjoutServeurExecute(S);
    };
    AFiche.ActionAjoutServeur->OnUpdate = [&AFiche](TObject* S) {
        AFiche.ActionAjoutServeurUpdate(S);
    };
    AFiche.CmdDeclenchementExceptionServeur =
        Action(AFiche, u"CmdDeclenchementExceptionServeur", u"",
               u"Déclencher une exception sur le service");
    AFiche.CmdDeclenchementExceptionServeur->OnExecute = [&AFiche](TObject* S) {
        AFiche.CmdDeclenchementExceptionServeurExecute(S);
    };
    AFiche.CmdDeclenchementExceptionServeur->OnUpdate = [&AFiche](TObject* S) {
        AFiche.CmdDeclenchementExceptionServeurUpdate(S);
    };

    AFiche.MainMenu = Creer<TMainMenu>(&AFiche);
    AFiche.MainMenu->SetName(u"MainMenu");
    TMenuItem* barre = AFiche.MainMenu->Items();
    AFiche.CmdFichier = Element(AFiche, barre, u"CmdFichier", u"&Fichier");
    AFiche.N3 = Element(AFiche, AFiche.CmdFichier, u"N3", u"-");
    // No caption of its own: the action linked on the next line supplies it, and
    // ActionAjoutServeurUpdate changes it with the set of servers.
    AFiche.Ajouterunserveur = Element(AFiche, AFiche.CmdFichier, u"Ajouterunserveur", u"");
    AFiche.Ajouterunserveur->SetAction(AFiche.ActionAjoutServeur);
    AFiche.N2 = Element(AFiche, AFiche.CmdFichier, u"N2", u"-");
    AFiche.CmdQuitter = Element(AFiche, AFiche.CmdFichier, u"CmdQuitter", u"");
    AFiche.CmdQuitter->SetAction(AFiche.ActionQuitter);
    AFiche.CmdConfiguration = Element(AFiche, barre, u"CmdConfiguration", u"Configuration");
    AFiche.MenuKorva1 = Element(AFiche, barre, u"MenuKorva1", u"MenuKorva");
    AFiche.CmdOptionsdebug =
        Element(AFiche, AFiche.MenuKorva1, u"CmdOptionsdebug", u"Options debug DarudEreradu");
    AFiche.CmdOptionsdebug->OnClick = [&AFiche](TObject* S) { AFiche.CmdOptionsdebugClick(S); };
    AFiche.CmdOptionsDebugServeur =
        Element(AFiche, AFiche.MenuKorva1, u"CmdOptionsDebugServeur", u"Options debug Serveur");
    AFiche.CmdOptionsDebugServeur->OnClick = [&AFiche](TObject* S) {
        AFiche.CmdOptionsDebugServeurClick(S);
    };
    AFiche.ExplorerOptionsdebugServeur =
        Element(AFiche, AFiche.MenuKorva1, u"ExplorerOptionsdebugServeur",
                u"Explorer Options debug Serveur");
    AFiche.ExplorerOptionsdebugServeur->OnClick = [&AFiche](TObject* S) {
        AFiche.ExplorerOptionsdebugServeurClick(S);
    };
    AFiche.N1 = Element(AFiche, AFiche.MenuKorva1, u"N1", u"-");
    AFiche.CmdDeclencherException =
        Element(AFiche, AFiche.MenuKorva1, u"CmdDeclencherException", u"Déclencher une exception");
    AFiche.CmdDeclencherException->OnClick = [&AFiche](TObject* S) {
        AFiche.CmdDeclencherExceptionClick(S);
    };
    AFiche.CmdDeclencherExceptionServeur =
        Element(AFiche, AFiche.MenuKorva1, u"CmdDeclencherExceptionServeur", u"");
    AFiche.CmdDeclencherExceptionServeur->SetAction(AFiche.CmdDeclenchementExceptionServeur);

    AFiche.PopupMenuTrayIcon = Creer<TPopupMenu>(&AFiche);
    AFiche.PopupMenuTrayIcon->SetName(u"PopupMenuTrayIcon");
    AFiche.CmdOuvrir =
        Element(AFiche, AFiche.PopupMenuTrayIcon->Items(), u"CmdOuvrir", u"Ouvrir ...");
    // The tray menu's item and a double click on the tray icon share one handler, so both restore
    // the window in the same way.
    AFiche.CmdOuvrir->OnClick = [&AFiche](TObject* S) { AFiche.TrayIconDblClick(S); };
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TFormePrincipaleDarudEreradu, RessourceFormePrincipaleDarudEreradu)

// --- deferred treatments -------------------------------------------------------------------

TTraitementDiffereActualisationBarre::TTraitementDiffereActualisationBarre(
    TGestionServeurAdministreSignale* AServeur, TBarreServeursAdministrables* ABarre,
    std::shared_ptr<bool> AVivante)
    : TTraitementDiffere(KIdTraitementDiffActualisationBarre), FBarre(ABarre),
      FVivante(std::move(AVivante)) {
    // The first server goes through the same filter as those that join later, so a null server
    // gives an empty list and not a bad entry.
    AjouterServeur(AServeur);
}

// Adds a server to a refresh that has not started. The answer is False only once Executer has
// begun; a null server or one already listed adds nothing and still answers True. Keys are kept
// and not pointers, so a server that leaves the set while the treatment waits leaves behind only a
// name.
bool TTraitementDiffereActualisationBarre::AjouterServeur(
    TGestionServeurAdministreSignale* AServeur) {
    if (FExecute) return false;
    // The bar knows its tiles by the servers' keys.
    if (AServeur && std::find(FNomsServeurs.begin(), FNomsServeurs.end(),
                              AServeur->Identifiant()) == FNomsServeurs.end())
        FNomsServeurs.push_back(AServeur->Identifiant());
    return true;
}

bool TTraitementDiffereActualisationBarre::Executer() {
    // Set before the loop: a server that tries to join during the refresh is refused, and the list
    // being walked does not change under the loop.
    FExecute = true;
    // The flag is read before the bar is touched, because the bar belongs to the window and goes
    // with it, while this treatment can stay queued longer.
    if (*FVivante && FBarre)
        for (const String& nom : FNomsServeurs)
            FBarre->ActualiserServeur(nom);
    return true;
}

// A null display gives a null entity to the base class. The copied FVivante shares the window's
// flag, so the treatment sees the window's end without following FFenetre.
TTraitementDiffereChangementAffichage::TTraitementDiffereChangementAffichage(
    TAffichageAS* AAffichage, TFormePrincipaleDarudEreradu* AFenetre)
    : TTraitementDiffereAbonneEntiteAdministrable(AAffichage ? AAffichage->Entite() : nullptr),
      FAffichage(AAffichage), FFenetre(AFenetre), FVivante(AFenetre->FVivante) {}

// Called to ask whether the display may change now. The liveness test comes first because the
// later ones go through the window's pointer; a window that is gone abandons the treatment, and
// the other two obstacles only put it off.
int32_t TTraitementDiffereChangementAffichage::EtatExecutionSurEntite(bool) {
    if (!*FVivante) return eeAbandonner;
    // The input in progress is validated first; the display waits for the next turn.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return eePasEncore;
    // AfficherAffichage raises this flag while it frees one frame and makes the next. A second
    // change let in at that moment would free the frame still being set up.
    if (FFenetre->FChangementAffichageEnCours) return eePasEncore;
    return eeExecuter;
}

bool TTraitementDiffereChangementAffichage::ExecuterSurEntite() {
    if (!*FVivante) return true;
    // The connection is read now and not when the tab was clicked. If the entity disconnected
    // while the treatment waited, null is passed and no screen is made for it.
    FFenetre->AfficherAffichage(Entite()->EstConnecte() ? FAffichage : nullptr);
    return true;
}

TTraitementDiffereChangementServeurAdministre::TTraitementDiffereChangementServeurAdministre(
    TGestionServeurAdministreSignale* AServeur, TFormePrincipaleDarudEreradu* AFenetre,
    IGestionServeursAdministres* AGestion)
    : TTraitementDiffereServeurDuSet(AGestion, AServeur), FFenetre(AFenetre),
      FVivante(AFenetre->FVivante) {}

// Tells the queue whether the switch to another server can take place. Once the treatment is
// finished, the window destroyed or the server gone from the set, it leaves the set's subscribers
// and is abandoned; input in progress or a display change under way only delays it.
int32_t TTraitementDiffereChangementServeurAdministre::EtatExecution(bool ATermine) {
    if (ATermine || !*FVivante || !Serveur()) {
        Desabonner();
        return eeAbandonner;
    }
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return eePasEncore;
    if (FFenetre->FChangementAffichageEnCours) return eePasEncore;
    return eeExecuter;
}

bool TTraitementDiffereChangementServeurAdministre::Executer() {
    // The server is read before the treatment leaves the set's subscribers, and the local pointer
    // is what the rest of the method uses.
    TGestionServeurAdministreSignale* serveur = Serveur();
    Desabonner();
    if (!*FVivante || !serveur) return true;
    // The change is announced through the set and not made on the window directly, so the window
    // and the bar both hear it and the selected tile stays in step with the content. The former
    // entity is the one the window holds at this moment. False keeps the window from asking for
    // authentication itself; the treatment queued next deals with the server after the switch.
    Gestion()->GetInvocateurAbonnes()->Invocateur()->SurChangementServeurActif(
        FFenetre->EntiteActive(), serveur, false);
    if (IGestionTraitementDiffere* gestion = FFenetre->FGestionTraitementDiffere.Get())
        gestion->AjouterTraitement(
            Ref<ITraitementDiffere>(
                Creer<TTraitementDiffereDeverrouillerGestionServeurAdministre>(serveur))
                .Get(),
            true);
    return true;
}

// The entity is kept as a plain pointer, and Executer only compares it with the active one. It
// must not be followed there, since the server may have been removed in the meantime.
TTraitementDifferePassageALEtatEteint::TTraitementDifferePassageALEtatEteint(
    TGestionServeurAdministre* AServeur, TFormePrincipaleDarudEreradu* AFenetre)
    : TTraitementDiffereApresSortieSaisieEtFermetureFiches(AFenetre), FEntite(AServeur),
      FFenetre(AFenetre), FVivante(AFenetre->FVivante) {}

bool TTraitementDifferePassageALEtatEteint::Executer() {
    if (!*FVivante) return true;
    // At the end of the application the status view is not built again for a window that is about
    // to close.
    if (Application && Application->Terminated()) return true;
    // The server may have stopped being the active entity meanwhile.
    if (FFenetre->EntiteActive() == FEntite) FFenetre->ActualiserEtatEntite();
    return true;
}

TTraitementDiffereApplicationVerrouillage::TTraitementDiffereApplicationVerrouillage(
    TFormePrincipaleDarudEreradu* AFenetre)
    : TTraitementDiffereApresSortieSaisieEtFermetureFiches(AFenetre), FFenetre(AFenetre),
      FVivante(AFenetre->FVivante) {}

// Reached when the input and the windows that SurChangementVerrouillage closed are out of the way.
// The lock's state is read then, so if it was released meanwhile the window is shown unlocked.
bool TTraitementDiffereApplicationVerrouillage::Executer() {
    if (*FVivante) FFenetre->AppliquerEtatVerrouillage(FFenetre);
    return true;
}

// --- the window ------------------------------------------------------------------------------

TFormePrincipaleDarudEreradu::TFormePrincipaleDarudEreradu(TComponent* AOwner)
    : TKtFenetrePrincipaleCommune(AOwner) {}

// Clears the shared flag. Queued treatments hold their own share of it, so it stays readable after
// the window is gone and tells them not to use their window pointer.
TFormePrincipaleDarudEreradu::~TFormePrincipaleDarudEreradu() {
    *FVivante = false;
}

// Builds what the design does not hold and needs no service: periodic work, navigation, lock area,
// start button, server bar, tool bar. AffecterServices has not run yet, so code called from here
// must not count on the services. What is registered here is undone in FormDestroy.
void TFormePrincipaleDarudEreradu::FormCreate(TObject*) {
    SetPosition(poScreenCenter);
    TServicesApplication::Ajouter(this, dsiIdle, psiIndifferent, true);
    FServiceActualisation = Creer<TServiceKorvaActualisation>(10);
    // The plain pointer serves for the calls and this reference keeps the service alive through
    // its interface; FormDestroy clears both after Liberer.
    FRefActualisation = Ref<IInterface>(static_cast<IServiceKorva*>(FServiceActualisation));
    FServiceActualisation->SetActif(true);
    FServiceActualisation->Abonner(this, false);

    CreerControleNavigation();
    CreerZoneVerrouillage();
    CreerBoutonDemarrer();

    // The services come later: the application's description is the registered one.
    const Ref<IInformationApplication> information =
        TSingletonDictionnaireExtensions::Get<IInformationApplication>(true);
    // The debug menu is hidden when Configurer answers False. The items made in the design
    // function under MenuKorva1 go with it.
    MenuKorva1->Visible = TMenuKorva::Configurer(MenuKorva1, information.Get(), {});

    // The bar has no tiles yet: FormShow initialises it, once the set of servers, the colours and
    // the tool bar's height are known.
    FBarre = Creer<TBarreServeursAdministrables>(this, PanelListeServeurs);
    FBarre->SetAlign(alClient);

    PreparerBarreOutils();

    CmdFichier->Caption = RS_MenuFichier;
    CmdConfiguration->Caption = RS_MenuConfiguration;
    CmdOuvrir->Caption = RS_Ouvrir;
    CmdQuitter->Caption = RS_Quitter;
    ActionQuitter->SetCaption(RS_Quitter);
    // Set to null first, so that giving the menu back counts as a change even if the bar already
    // had it. It comes after the captions above, so the bar takes up the final texts.
    MainToolBar->SetMenu(nullptr);
    MainToolBar->SetMenu(MainMenu);

    // The shield marks commands that ask for elevation, so a member of the administrators group
    // does not get it. For that user FPositionImageBouclier keeps its initial value when menus are
    // built.
    if (!EstMembreGroupeAdministrateurs()) ChargerBouclier();
}

void TFormePrincipaleDarudEreradu::CreerControleNavigation() {
    FControleNavigation = Creer<TKtControleCollectionAffichageAS>(this);
    FControleNavigation->SetParent(PanelBarreNavigation);
    FControleNavigation->SetAlignWithMargins(true);
    FControleNavigation->Margins()->SetBounds(12, 0, 0, 0);
    FControleNavigation->SetAlign(alClient);
    // A tab change only queues the display change. The treatment can then wait for input to be
    // validated, and the screen that may have caused the change is not freed in the middle of its
    // own event.
    FControleNavigation->OnChangementAffichage = [this](TKtControleCollectionAffichageAS*,
                                                        TAffichageAS* AAffichage) {
        // The strip is made in FormCreate, before the queue is handed in; a change reported until
        // then is dropped.
        if (!FGestionTraitementDiffere) return;
        FGestionTraitementDiffere->AjouterTraitement(
            Ref<ITraitementDiffere>(Creer<TTraitementDiffereChangementAffichage>(AAffichage, this))
                .Get(),
            true);
    };
}

// Makes the lock area as a hidden child of SkinPanelArrondi. Aligned to the client area, it
// follows that panel's size, from which SkinPanelArrondiPostResize works out the picture's size.
void TFormePrincipaleDarudEreradu::CreerZoneVerrouillage() {
    FZoneVerrouillage = Creer<TKtSkinPanel>(this);
    FZoneVerrouillage->SetName(u"ZoneVerrouillage");
    FZoneVerrouillage->SetParent(SkinPanelArrondi);
    FZoneVerrouillage->SetAlign(alClient);
    FZoneVerrouillage->SetVisible(false);
    FZoneVerrouillage->OnPaint = [this](TObject* S) { ZoneVerrouillagePaint(S); };
}

void TFormePrincipaleDarudEreradu::ZoneVerrouillagePaint(TObject*) {
    // Without a working copy (the picture already has the zone's size) the picture itself.
    TGraphic* image = FImageVerrouillageAjustee
                          ? static_cast<TGraphic*>(FImageVerrouillageAjustee.get())
                          : FImageVerrouillage.get();
    if (!image || image->Empty()) return;
    TCanvas* canevas = FZoneVerrouillage->Canvas();
    // Centred across and held to the top. A 600-pixel picture in a zone of 1000 is drawn at x =
    // 200; one of 1200 is drawn at x = -100 and loses 100 pixels on each side.
    const int32_t x = (FZoneVerrouillage->ClientWidth() - image->Width()) / 2;
    canevas->Draw(x, 0, image);
}

// Makes the start button hidden and without picture. AffecterPersonnalisation gives it both
// picture and sheet, and AfficherEcranVerrouillage shows it with the lock screen.
void TFormePrincipaleDarudEreradu::CreerBoutonDemarrer() {
    FBoutonDemarrer = Creer<TKtFlatBoutonImage>(this);
    FBoutonDemarrer->SetName(u"BoutonDemarrer");
    FBoutonDemarrer->SetParent(SkinPanelArrondi);
    FBoutonDemarrer->SetVisible(false);
    FBoutonDemarrer->OnClick = [this](TObject*) {
        // Both are read at the click and not when the handler is set, because the sheet service
        // and the identifier arrive after FormCreate.
        if (FMonsieurFiche && !FIdentifiantMFicheDemarrer.empty())
            FMonsieurFiche->AfficherFiche(FIdentifiantMFicheDemarrer);
    };
}

// Gathers the tool bar and the button panel in one bordered panel above the banner. The buttons
// take the right side at their own width and the tool bar fills what is left.
void TFormePrincipaleDarudEreradu::PreparerBarreOutils() {
    auto* bordure = Creer<TBorderPanel>(this);
    FPanelBarreOutils = bordure;
    FPanelBarreOutils->SetName(u"PanelBarreOutils");
    FPanelBarreOutils->SetParent(PanelServeurActif);
    FPanelBarreOutils->SetAlign(alTop);
    // The height is taken while the tool bar still has its own; once aligned to the client area it
    // would follow the panel instead.
    FPanelBarreOutils->SetHeight(MainToolBar->Height());
    // Controls aligned to the top are stacked by their Top value. Zero here and the panel's bottom
    // edge for the banner, at the end of this method, keep the tool bar above the banner.
    FPanelBarreOutils->SetTop(0);
    MainToolBar->SetParent(FPanelBarreOutils);
    MainToolBar->SetAlign(alClient);
    PanelBoutons->SetParent(FPanelBarreOutils);
    PanelBoutons->SetAlign(alRight);
    PanelBoutons->SetNiveauTitre(TT_CommandesApplication);
    MainToolBar->JeuxCouleurs = kJeuxCouleursNeutre;
    TuningEcranPrincipaux2022::AppliquerCouleursEcranPrincipal(MainToolBar, {bordure},
                                                               {PanelBoutons}, {BtnVerrou});
    PanelBandeauServeur->SetTop(FPanelBarreOutils->BoundsRect().Bottom);
}

// Turns the shield picture into the only image of a list and gives it to the main menu. Whatever
// fails on the way leaves the index at -1, and ConstruireMenus receives that value later for the
// menus of each entity.
void TFormePrincipaleDarudEreradu::ChargerBouclier() {
    try {
        TResourceStream flux(kImageBouclier);
        auto png = std::make_unique<TPngImage>();
        png->LoadFromStream(&flux);
        TBitmap bitmap;
        bitmap.Assign(png.get());
        FImagesMenu = Creer<TImageList>(this);
        // The list takes the picture's size before the picture is added, because changing the size
        // of an image list empties it.
        FImagesMenu->SetWidth(png->Width());
        FImagesMenu->SetHeight(png->Height());
        // Black is the mask colour, so black pixels of the shield become transparent. A failed add
        // gives a negative index, which the test below keeps away from the menu item.
        FPositionImageBouclier = FImagesMenu->AddMasked(&bitmap, clBlack);
        MainMenu->Images = FImagesMenu;
        if (FPositionImageBouclier >= 0) Ajouterunserveur->ImageIndex = FPositionImageBouclier;
    } catch (const Exception&) {
        // No shield picture: the items go without it.
        FPositionImageBouclier = -1;
    }
}

// Keeps the services and subscribes the window to the lock and to the set of servers. It needs the
// controls of FormCreate and must come before AffecterPersonnalisation, which reads the
// application information and the set. The lock, set, skin and information services may be null;
// the parts that depend on them are then left out.
void TFormePrincipaleDarudEreradu::AffecterServices(
    ISessionsClientsHttp* ASessions, IAttente* AAttente,
    IGestionTraitementDiffere* AGestionTraitementDiffere,
    IListeServeursAdministresADistance* AListeServeursADistance,
    IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionServeursAdministres* AGestionServeurs, IGestionSkin* AGestionSkin,
    IInformationApplication* AInformationApplication, IMonsieurFiche* AMonsieurFiche) {
    FSessions = Ref<ISessionsClientsHttp>(ASessions);
    FAttente = Ref<IAttente>(AAttente);
    FGestionTraitementDiffere = Ref<IGestionTraitementDiffere>(AGestionTraitementDiffere);
    FListeServeursADistance = Ref<IListeServeursAdministresADistance>(AListeServeursADistance);
    FVerrouillage = Ref<IVerrouillageAdministrationAuthentification>(AVerrouillage);
    FGestionServeurs = Ref<IGestionServeursAdministres>(AGestionServeurs);
    FGestionSkin = Ref<IGestionSkin>(AGestionSkin);
    FInformationApplication = Ref<IInformationApplication>(AInformationApplication);
    FMonsieurFiche = Ref<IMonsieurFiche>(AMonsieurFiche);

    if (FInformationApplication)
        SetCaption(FInformationApplication->LibelleVersion(4, kOptionLibelleAvecGenre));
    if (FVerrouillage) {
        if (const auto notificateur = FVerrouillage->GetNotificateur())
            FAbonneVerrouillage = notificateur->Abonner(
                TEvenementNotificationChangementVerrouillageIU::De<
                    &TFormePrincipaleDarudEreradu::SurChangementVerrouillage>(this),
                false);
        // The lock takes charge of the button's look; the window asks it to refresh through
        // MettreAJourBoutonVerrou and decides itself whether the button is visible.
        FVerrouillage->AttacherBouton(BtnVerrou);
    }
    // The result is remembered so that FormDestroy leaves the subscribers only if the window
    // really joined them.
    if (FGestionServeurs)
        FAbonneGestionServeurs = FGestionServeurs->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneGestionServeursAdministres>(this), false);
    if (FGestionSkin) FGestionSkin->AppliquerSkin(SkinPanelArrondi, kSkinConsole);
    FBoutonAssistance = Creer<TKtFlatBoutonImage>(this);
    FBoutonAssistance->SetName(u"BoutonAssistance");
    // Stays hidden until an entity's banner supplies an assistance provider; step 4 of
    // SurChangementServeurActif decides it at each change.
    FBoutonAssistance->SetVisible(false);
    FBoutonAssistance->OnClick = [this](TObject* S) { OuvrirAssistance(S); };
    PanelBoutons->AjouterControle(BtnVerrou, 1, 4);
    PanelBoutons->AjouterControle(FBoutonAssistance, 1, 4);
    PanelBoutons->AjouterControle(ImageDrapeau, 1, 4);
    TuningEcranPrincipaux2022::AppliquerCouleurBouton(MainToolBar, FBoutonAssistance);
}

// Takes the product's settings: colours, pictures, banner makers, menu options and minimum size.
// Call it after AffecterServices and before the window is shown, because FormShow passes the
// colours and the label option on to the bar, which takes them only once.
void TFormePrincipaleDarudEreradu::AffecterPersonnalisation(
    bool ADistance, const String& ANomImageProduit, const String& ANomImageVerrouillage,
    const String& ALogoEnteteFicheAssistance, bool AStrechImageVerrouillage,
    const String& ANomImageBoutonDemarrer, const String& AIdentifiantMFicheDemarrer,
    const TJeuxCouleurs& AJeuxCouleursAffichage, TColor ACouleurFond,
    bool AOcculterModificationLibelles, IInstanciateurFrameDarudEreradu* AInstanciateurBandeau,
    IInstanciateurFrameDarudEreradu* AInstanciateurBandeauEntiteSupplementaire,
    TypeAffichagesConfigAdminWindows AOptionsAdminConfigSuppl, int32_t AMinHeight,
    int32_t AMinWidth) {
    FADistance = ADistance;
    FJeuxCouleursAffichage = AJeuxCouleursAffichage;
    FCouleurFond = ACouleurFond;
    FInstanciateurBandeau = Ref<IInstanciateurFrameDarudEreradu>(AInstanciateurBandeau);
    FInstanciateurBandeauEntiteSupplementaire =
        Ref<IInstanciateurFrameDarudEreradu>(AInstanciateurBandeauEntiteSupplementaire);
    FOcculterModificationLibelles = AOcculterModificationLibelles;
    FLogoEnteteFicheAssistance = ALogoEnteteFicheAssistance;
    FMinHeight = AMinHeight;
    FMinWidth = AMinWidth;
    FStrechImageVerrouillage = AStrechImageVerrouillage;
    FIdentifiantMFicheDemarrer = AIdentifiantMFicheDemarrer;

    ChargerDrapeau();

    // Hidden until an active entity says it has a lock. AfficherEcranVerrouillage reads this
    // visibility, so the lock screen cannot appear before then either.
    BtnVerrou->SetVisible(false);
    PanelListeServeurs->SetColor(clGrayText);
    // Bold is added to the style the font already has and does not replace it.
    LabelErreur->Font()->SetStyle(LabelErreur->Font()->Style() + TFontStyles{fsBold});
    LabelErreur->SetCaption(
        Format(RS_ProblemeInstallation,
               {FInformationApplication ? FInformationApplication->GetNomProduit() : String()}));

    // The options first: the manager without entity takes them too.
    FOptionsMenuConfiguration =
        ADistance ? 0
                  : static_cast<uint8_t>(KOptionMenuConfigurationLocal | AOptionsAdminConfigSuppl);
    // For a remote console the options are 0; otherwise they are the local option combined bit by
    // bit with the product's own. They are stored before this call because the manager reads them,
    // and the stored value serves again for each later entity.
    CreerGestionMenuConfiguration(nullptr);

    if (FGestionServeurs)
        if (TEntiteAdministrable* supplementaire =
                FGestionServeurs->GetEntiteListeServeursADistance())
            FAbonneEntiteSupplementaire = supplementaire->AbonnesDemandeAction()->Abonner(
                Ref<IAbonneDemandeActionSurEntiteAdministrable>(this), false);

    // The two server debug items are kept for the local console only.
    CmdOptionsDebugServeur->Visible = !ADistance;
    ExplorerOptionsdebugServeur->Visible = !ADistance;

    PanelPilotageServeur->SetColor(ACouleurFond);
    // Under the banner frame, and alone while there is none.
    PanelBandeauServeur->SetColor(ACouleurFond);
    ChargerImageVerrouillage(ANomImageVerrouillage);

    // The button needs both a picture and a sheet to open. The picture is set first, so that the
    // position below is worked out with the button's width and height at that point.
    if (!ANomImageBoutonDemarrer.empty() && !AIdentifiantMFicheDemarrer.empty()) {
        FBoutonDemarrer->SetImageRessource(ANomImageBoutonDemarrer);
        TWinControl* parent = FBoutonDemarrer->Parent();
        // In a parent 200 wide, a button of 60 goes to 200 - 60 - 20 = 120. The anchors, set after
        // the placement, then hold the margin: when the parent grows to 800, the button moves to
        // 720.
        FBoutonDemarrer->SetLeft(parent->ClientWidth() - FBoutonDemarrer->Width() -
                                 kMargeBoutonDemarrer);
        FBoutonDemarrer->SetTop(parent->ClientHeight() - FBoutonDemarrer->Height() -
                                kMargeBoutonDemarrer);
        FBoutonDemarrer->SetAnchors(TAnchors{akRight, akBottom});
    } else {
        FBoutonDemarrer->SetVisible(false);
    }

    // The presence test avoids the placeholder for an unknown name. Without a picture the control
    // keeps the height of the design.
    if (ImageRessourcePresente(ANomImageProduit)) {
        std::unique_ptr<TKtPngImage> produit(KtPNGImage::ChargerPngRessource(ANomImageProduit));
        ImageProduit->Picture()->SetGraphic(produit.get());
        // Aligned to the bottom of the navigation panel, the control takes the picture's height
        // and leaves the rest to the tabs.
        ImageProduit->SetHeight(ImageProduit->Picture()->Height());
    }
}

// Shows the flag of the distribution country, except for FRANCE, which is also the value used
// without application information. A flag that cannot be loaded is hidden again and leaves no gap,
// as the button panel is laid out afresh when an entity becomes active.
void TFormePrincipaleDarudEreradu::ChargerDrapeau() {
    const TypePaysDistribution pays =
        FInformationApplication ? FInformationApplication->GetPays() : FRANCE;
    ImageDrapeau->SetVisible(pays != FRANCE);
    if (pays == FRANCE) return;
    try {
        TResourceStream flux(Type_PaysDistribution::NomImageDrapeau(pays));
        TPngImage png;
        png.LoadFromStream(&flux);
        ImageDrapeau->SetAutoSize(true);
        ImageDrapeau->SetCenter(true);
        ImageDrapeau->SetStretch(false);
        ImageDrapeau->Picture()->SetGraphic(&png);
    } catch (const Exception&) {
        ImageDrapeau->SetVisible(false);
    }
}

// Drops the former picture along with its resized copy, then loads the new one. The copy is not
// made here but at the next resize of SkinPanelArrondi; until then the painting uses the picture
// as loaded.
void TFormePrincipaleDarudEreradu::ChargerImageVerrouillage(const String& ANom) {
    FImageVerrouillage.reset();
    FImageVerrouillageAjustee.reset();
    if (ANom.empty()) return;
    try {
        FImageVerrouillage.reset(KtPNGImage::ChargerJpegRessource(ANom));
    } catch (const Exception&) {
        // Without its picture the lock screen stays plain.
        FImageVerrouillage.reset();
    }
}

// Null while no resized copy exists, even if a lock picture is loaded.
TGraphic* TFormePrincipaleDarudEreradu::ImageVerrouillageAjustee() const {
    return FImageVerrouillageAjustee.get();
}

// Replaces the configuration menu's manager, freeing the former one first. A null server is
// accepted: that is the case before any server is active and for the extra entity. The order
// matters: options, then attachment to the menu, then the visibilities that result from them.
void TFormePrincipaleDarudEreradu::CreerGestionMenuConfiguration(
    TGestionServeurAdministre* AServeur) {
    if (FGestionMenuConfiguration) FGestionMenuConfiguration->Free();
    // The session service is cast to its graphical interface, so the manager gets null when the
    // service does not offer it.
    FGestionMenuConfiguration = Creer<TGestionMenuConfigurationDarudEreradu>(
        this, AServeur, dynamic_cast<ISessionsClientsHttpAppGraphique*>(FSessions.Get()),
        FAttente.Get());
    FGestionMenuConfiguration->SetAffichagesAdminWindows(FOptionsMenuConfiguration);
    FGestionMenuConfiguration->AttacherMenu(CmdConfiguration);
    FGestionMenuConfiguration->AppliquerVisibilites();
}

// Starts the bar with the settings received so far. It may run at each showing, because
// Initialiser does nothing after its first call.
void TFormePrincipaleDarudEreradu::FormShow(TObject*) {
    if (FBarre && FGestionServeurs)
        FBarre->Initialiser(FJeuxCouleursAffichage, FCouleurFond, FGestionServeurs.Get(),
                            FGestionTraitementDiffere.Get(), FOcculterModificationLibelles,
                            FPanelBarreOutils ? FPanelBarreOutils->Height() : 0);
    AjusterVisibiliteListeServeurs(false);
    FControleNavigation->SetJeuxCouleurs(FJeuxCouleursAffichage);
    // The design gave this panel a provisional size only; here it gets the scroll box's client
    // area before a screen fills it.
    SkinPanelArrondi->SetBounds(0, 0, ScrollBoxContainer->ClientWidth(),
                                ScrollBoxContainer->ClientHeight());
}

// Shows the server bar when it is forced, when there is an extra entity or when there is more than
// one server. ASuppression is for the removal notice, during which the set still counts the server
// that leaves: with two servers and one leaving, 2 becomes 1 and the bar goes, unless one of the
// other reasons holds.
void TFormePrincipaleDarudEreradu::AjusterVisibiliteListeServeurs(bool ASuppression) {
    size_t nombre = FGestionServeurs ? FGestionServeurs->GetServeurs().size() : 0;
    // The test on zero also keeps the unsigned count from wrapping round to a huge value, which
    // would show the bar.
    if (ASuppression && nombre > 0) --nombre;
    const bool visible =
        OptionsDarudEreraduCourantes.ForcerVisibiliteBarre ||
        (FGestionServeurs && FGestionServeurs->GetEntiteListeServeursADistance()) || nombre > 1;
    // Without this return, a second call with the same result would widen or narrow the window
    // again.
    if (visible == PanelListeServeurs->Visible()) return;
    const int32_t largeur = PanelListeServeurs->Width();
    PanelListeServeurs->SetVisible(visible);
    // The window gives or takes the bar's width, so the server area keeps its own: hiding a bar of
    // 130 brings a client width of 1000 to 870. With a minimum width set, the window's width is
    // left to AppliquerTailleMinimale.
    if (FMinWidth == 0) SetClientWidth(ClientWidth() + (visible ? largeur : -largeur));
}

void TFormePrincipaleDarudEreradu::AvantAffichage() {
    AppliquerTailleMinimale();
}

// Sets the window to its minimum size and forbids anything smaller; a zero leaves that dimension
// alone. Since it also runs when the window returns from the notification area, a size chosen by
// the user is replaced then.
void TFormePrincipaleDarudEreradu::AppliquerTailleMinimale() {
    if (FMinHeight > 0) {
        // The old limits are lifted first, as they would otherwise bound the new height. Zero
        // means no limit.
        Constraints()->SetMinHeight(0);
        Constraints()->SetMaxHeight(0);
        SetHeight(FMinHeight);
        // The limit is the height the window really got, which can differ from the one asked for.
        // The width is treated in the same way.
        Constraints()->SetMinHeight(Height());
    }
    if (FMinWidth > 0) {
        Constraints()->SetMinWidth(0);
        Constraints()->SetMaxWidth(0);
        SetWidth(FMinWidth);
        Constraints()->SetMinWidth(Width());
    }
}

// Undoes the subscriptions and registrations of FormCreate, AffecterServices and
// AffecterPersonnalisation while the controls still exist. Destroying the window without these
// steps would leave the set, the lock and the services calling an object that is gone.
void TFormePrincipaleDarudEreradu::FormDestroy(TObject*) {
    if (FAbonneEntiteSupplementaire && FGestionServeurs)
        if (TEntiteAdministrable* supplementaire =
                FGestionServeurs->GetEntiteListeServeursADistance())
            supplementaire->AbonnesDemandeAction()->Desabonner(
                Ref<IAbonneDemandeActionSurEntiteAdministrable>(this));
    FAbonneEntiteSupplementaire = false;
    if (FServiceActualisation) {
        // The window leaves the service's subscribers before the service is released, and the
        // counted reference goes last.
        FServiceActualisation->Desabonner(this, false);
        FServiceActualisation->Liberer();
        FServiceActualisation = nullptr;
        FRefActualisation = nullptr;
    }
    if (FVerrouillage && FAbonneVerrouillage)
        if (const auto notificateur = FVerrouillage->GetNotificateur())
            notificateur->Desabonner(
                TEvenementNotificationChangementVerrouillageIU::De<
                    &TFormePrincipaleDarudEreradu::SurChangementVerrouillage>(this));
    FAbonneVerrouillage = false;
    // Released before the active entity is let go, so the calls that follow find no lock and treat
    // the window as unlocked.
    FVerrouillage = nullptr;
    // Called directly, not through the set: only this window lets go of its entity, and the other
    // subscribers hear of no change. It frees the banner, the screen and the menu manager while
    // their parents are still there.
    SurChangementServeurActif(FEntiteActive, nullptr, false);
    if (FGestionServeurs && FAbonneGestionServeurs)
        FGestionServeurs->GetInvocateurAbonnes()->Desabonner(
            Ref<IAbonneGestionServeursAdministres>(this));
    FAbonneGestionServeurs = false;
    TServicesApplication::Enlever(this);
    // Gives up the window's own hold on the refresh. The queue may still have it, and then the
    // cleared flag makes it do nothing.
    FActualisationBarre = nullptr;
    // The menu drops the image list before the window's owned components are destroyed.
    if (MainMenu) MainMenu->Images = nullptr;
    FImageVerrouillageAjustee.reset();
    FImageVerrouillage.reset();
    if (FGestionMenuConfiguration) FGestionMenuConfiguration->Free();
    FGestionMenuConfiguration = nullptr;
}

void TFormePrincipaleDarudEreradu::FormCloseQuery(TObject*, bool& ACanClose) {
    // A first close validates the input in progress and is refused; a second one closes.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) ACanClose = false;
}

void TFormePrincipaleDarudEreradu::CmdQuitterClick(TObject*) {
    Close();
}

// --- the set of servers ----------------------------------------------------------------------

void TFormePrincipaleDarudEreradu::SurAjoutServeur(TGestionServeurAdministreSignale*) {
    // False: on an arrival the set's count is used as it stands.
    AjusterVisibiliteListeServeurs(false);
    AjusterLabelErreur(false);
}

// Hears of a removal while the set still counts the server, hence True for both adjustments. If it
// was the active one, the window lets go of it at once, so FEntiteActive does not point to a
// server that is leaving.
void TFormePrincipaleDarudEreradu::SurSuppressionServeur(
    TGestionServeurAdministreSignale* AServeur) {
    if (FInformationApplication)
        SetCaption(FInformationApplication->LibelleVersion(4, kOptionLibelleAvecGenre));
    AjusterVisibiliteListeServeurs(true);
    AjusterLabelErreur(true);
    if (AServeur && AServeur == FEntiteActive) SurChangementServeurActif(AServeur, nullptr, false);
}

// Gives null for a null entity and for one that is not a server, such as the remote-server list.
// Callers take null to mean that server commands and subscriptions do not apply.
TGestionServeurAdministre* TFormePrincipaleDarudEreradu::ServeurDe(TEntiteAdministrable* AEntite) {
    return dynamic_cast<TGestionServeurAdministre*>(AEntite);
}

// The extra entity is recognised by its address in the set and has a banner maker of its own;
// other entities share the common one. Either maker may be null, and the entity then has no
// banner.
IInstanciateurFrameDarudEreradu*
TFormePrincipaleDarudEreradu::InstanciateurBandeauDe(TEntiteAdministrable* AEntite) const {
    if (FGestionServeurs && AEntite == FGestionServeurs->GetEntiteListeServeursADistance())
        return FInstanciateurBandeauEntiteSupplementaire.Get();
    return FInstanciateurBandeau.Get();
}

// Moves the window from one entity to another. It is called by the set's announcement and directly
// when the active server is removed or the window closes. A null new entity leaves the window
// empty; a null former entity means there is nothing to unsubscribe from. AConnecter allows the
// log-on at the end of step 3.
void TFormePrincipaleDarudEreradu::SurChangementServeurActif(TEntiteAdministrable* AAncienne,
                                                             TEntiteAdministrable* ANouvelle,
                                                             bool AConnecter) {
    // 1. The former entity lets go of the window.
    if (AAncienne) {
        // The former entity's periodic refresh stops first, then its notices and its hold on the
        // navigation strip, so nothing from it reaches the window while it is being emptied.
        AAncienne->SetServiceActualisationActif(false);
        if (TGestionServeurAdministre* serveur = ServeurDe(AAncienne))
            serveur->GetAbonnesGestionServeurAdministre()->Desabonner(
                Ref<IAbonneGestionServeurAdministre>(this));
        AAncienne->SetControleAffichage(nullptr);
        ImageBandeau->SetHint(String());
    } else {
        FControleNavigation->SetCollection(nullptr);
    }

    // 2. The area is emptied.
    UtilitairesAffichageDarudEreradu::SupprimerMenusLigne(FLignesMenus[0]);
    // The tool bar mirrors the menu's top level, so it is brought into line as soon as the former
    // entity's entries are gone.
    if (MainToolBar) MainToolBar->SynchroniserMenu();
    if (FGestionMenuConfiguration) FGestionMenuConfiguration->Free();
    FGestionMenuConfiguration = nullptr;
    // The provider came from the former banner's maker and is dropped before that banner is freed.
    FAssistance = nullptr;
    LibererFrameBandeau();
    LibererFrameEcran();
    FControleNavigation->SetCollection(nullptr);
    // Changed before the new entity is installed, because ActualiserEtatEntite and
    // AfficherAffichage, called below, read this field and not the parameter.
    FEntiteActive = ANouvelle;

    // 3. The new entity takes it.
    if (ANouvelle) {
        TGestionServeurAdministre* serveur = ServeurDe(ANouvelle);
        // Cleared first, so an entity without an icon in the cache does not show the former
        // entity's icon.
        ImageBandeau->Picture()->SetGraphic(nullptr);
        Ref<IGestionCacheImages> cache;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(cache) && cache)
            if (ImageRessourcePresente(ANouvelle->NomIcone64()))
                ImageBandeau->Picture()->SetGraphic(cache->ImageDuCache(ANouvelle->NomIcone64()));
        ImageBandeau->SetVisible(true);

        // Must come before the banner is made, since its maker receives this manager. For the
        // extra entity the server is null.
        CreerGestionMenuConfiguration(serveur);

        // The banner's maker is handed this table, and ConstruireMenus then turns it into entries
        // of the main menu. The entries are recorded in FLignesMenus[0], which is how step 2 finds
        // them at the next change. Without a maker the table stays empty.
        TypeTabInfosMenus menus;
        if (IInstanciateurFrameDarudEreradu* instanciateur = InstanciateurBandeauDe(ANouvelle)) {
            TKtSkinData* skin = FGestionSkin ? FGestionSkin->GetSkinData(kSkinEcrans) : nullptr;
            FFrameBandeau = instanciateur->CreerFrame(
                this, MainMenu, ANouvelle, skin, FCouleurFond, FLogoEnteteFicheAssistance,
                FGestionMenuConfiguration, menus, FAssistance);
        }
        UtilitairesAffichageDarudEreradu::ConstruireMenus(MainMenu, menus, FLignesMenus[0],
                                                          FPositionImageBouclier);
        if (MainToolBar) MainToolBar->SynchroniserMenu();

        // The window subscribes only to a server, and before Actualiser, so a change of state
        // during that call is not missed.
        if (serveur)
            serveur->GetAbonnesGestionServeurAdministre()->Abonner(
                Ref<IAbonneGestionServeurAdministre>(this), false);

        ANouvelle->SetControleAffichage(FControleNavigation);
        ImageBandeau->SetHint(ANouvelle->GetIndication());

        if (FFrameBandeau) {
            // The frame's own height is read before it is aligned to the client area, which would
            // give it the panel's height. The panel is then set to that height.
            const int32_t hauteur = FFrameBandeau->Height();
            FFrameBandeau->SetParent(PanelBandeauServeur);
            FFrameBandeau->SetAlign(alClient);
            PanelBandeauServeur->SetHeight(hauteur);
            FFrameBandeau->SetVisible(true);
        }

        // The order counts: the entity refreshes itself, ActualiserEtatEntite enables the strip
        // according to the connection, and only then does the strip receive the collection.
        ANouvelle->Actualiser();
        ActualiserEtatEntite();
        FControleNavigation->SetCollection(ANouvelle->CollectionAffichage());
        // Once the collection has been given, a disconnected entity must end on the status view
        // and not on one of its screens.
        if (!FControleNavigation->Enabled()) AfficherVueEtat();

        MettreAJourBoutonVerrou();
        SetCaption(ANouvelle->GetTitre());
        ANouvelle->SetServiceActualisationActif(true);

        // Asked for last, when the window already shows the entity. It takes the caller's consent,
        // an open connection and an entity that still needs a log-on.
        if (AConnecter && ANouvelle->EstConnecte() && ANouvelle->AuthentificationNecessaire())
            ANouvelle->Authentifier();
    } else {
        ImageBandeau->Picture()->SetGraphic(nullptr);
        ImageBandeau->SetVisible(false);
        KtHtmlViewer->SetVisible(false);
        SkinPanelArrondi->SetCaption(String());
    }

    // 4. The assistance button shows only with a provider.
    if (FBoutonAssistance) FBoutonAssistance->SetVisible(FAssistance.Get() != nullptr);
    // The visibility of the lock, the assistance button and the flag may have changed, so the
    // panel's width is worked out again.
    DisposerPanelBoutons();
}

void TFormePrincipaleDarudEreradu::LibererFrameBandeau() {
    if (!FFrameBandeau) return;
    TWinControl* frame = FFrameBandeau;
    // The field is cleared before the frame is freed, so code that runs during its destruction
    // does not find a dying frame there. LibererFrameEcran does the same.
    FFrameBandeau = nullptr;
    frame->Free();
}

// Frees the current screen and forgets its display, even when no frame was made for it. The zeroed
// sizes go with it: ScrollBoxContainerCanResize uses them only while there is a frame.
void TFormePrincipaleDarudEreradu::LibererFrameEcran() {
    FAffichageAffiche = nullptr;
    if (!FFrameEcran) return;
    TControl* frame = FFrameEcran;
    FFrameEcran = nullptr;
    FLargeurFrameEcran = FHauteurFrameEcran = 0;
    frame->Free();
}

// Needed after any change in the visibility of a button: the controls are placed again first, then
// the panel takes the width they ask for.
void TFormePrincipaleDarudEreradu::DisposerPanelBoutons() {
    PanelBoutons->Redisposer();
    PanelBoutons->SetWidth(PanelBoutons->LargeurPreferee(true));
}

void TFormePrincipaleDarudEreradu::MettreAJourBoutonVerrou() {
    if (FVerrouillage) FVerrouillage->ActualiserBouton(BtnVerrou);
}

void TFormePrincipaleDarudEreradu::OuvrirAssistance(TObject*) {
    // The assistance window belongs to the assistance floor, which the console lacks yet.
}

// Brings the window into line with the active entity's connection: the strip enabled or not, the
// lock button, the lock screen, then the status view or a current tab. It does nothing without an
// active entity.
void TFormePrincipaleDarudEreradu::ActualiserEtatEntite() {
    if (!FEntiteActive) return;
    FControleNavigation->SetEnabled(FEntiteActive->EstConnecte());
    // Must come before AfficherEcranVerrouillage, which shows the lock screen only if this button
    // is visible.
    BtnVerrou->SetVisible(FEntiteActive->AvecVerrouillage());
    AfficherEcranVerrouillage();
    if (!FControleNavigation->Enabled()) {
        AfficherVueEtat();
    } else if (TCollectionAffichage* collection = FControleNavigation->Collection()) {
        // Made again, the tabs name the current display; with none, the strip would take its
        // last tab (the operations journal): the first shown one is the server's first screen.
        if (!collection->ObjetAffichageCourant()) {
            for (int32_t i = 0; i < collection->Nombre(); ++i) {
                TObjetAffichage* objet = collection->GetItemFromIndex(i);
                // The first object both visible and accessible wins and the search ends. If there
                // is none, the collection goes back to the strip with no current object.
                if (objet->EstVisibleChecked() && objet->Accessible()) {
                    collection->SetObjetAffichageCourant(objet);
                    break;
                }
            }
            FControleNavigation->SetCollection(collection);
        }
    }
    DisposerPanelBoutons();
}

void TFormePrincipaleDarudEreradu::AfficherVueEtat() {
    // With the strip disabled, a null display leads to the HTML status. With the strip enabled it
    // would only empty the area, so callers test that first.
    AfficherAffichage(nullptr);
}

// Follows a server's change of state. A disconnection is not applied at once, because it replaces
// the screen: it waits for input and open windows to close, and the treatment then checks that the
// server is still the active one. Other states refresh the window immediately.
void TFormePrincipaleDarudEreradu::SurChangementEtat(IGestionServeurAdministre* AServeur) {
    TGestionServeurAdministre* serveur = AServeur ? AServeur->GetServeur() : nullptr;
    // The server's description, and so its title, comes with its connection.
    if (serveur && serveur == FEntiteActive) SetCaption(serveur->GetTitre());
    if (serveur && serveur->EstDeconnecte()) {
        if (FGestionTraitementDiffere)
            FGestionTraitementDiffere->AjouterTraitement(
                Ref<ITraitementDiffere>(Creer<TTraitementDifferePassageALEtatEteint>(serveur, this))
                    .Get(),
                false);
        return;
    }
    ActualiserEtatEntite();
}

void TFormePrincipaleDarudEreradu::SurModificationLibelles(IGestionServeurAdministre* AServeur) {
    TGestionServeurAdministre* serveur = AServeur ? AServeur->GetServeur() : nullptr;
    // The window itself shows only the hint of the active server's icon; a change on another
    // server leaves it untouched.
    if (serveur && serveur == FEntiteActive) ImageBandeau->SetHint(serveur->GetIndication());
}

// Fills the central area after freeing the screen in place. With the strip disabled it shows the
// entity's connection error as HTML. With it enabled, a display that has no maker or still needs a
// log-on shows its caption alone, another one gets its frame, and null leaves the area empty.
void TFormePrincipaleDarudEreradu::AfficherAffichage(TAffichageAS* AAffichage) {
    // The former value is kept and put back, on the exception path too, so a nested call does not
    // lower the flag while the outer one is still working. A flag left up would hold back queued
    // display changes for good.
    const bool avant = FChangementAffichageEnCours;
    FChangementAffichageEnCours = true;
    try {
        LibererFrameEcran();
        if (FControleNavigation->Enabled()) {
            KtHtmlViewer->SetVisible(false);
            if (AAffichage && (!AAffichage->Instanciateur() ||
                               AAffichage->Entite()->AuthentificationNecessaire())) {
                SkinPanelArrondi->SetCaption(AAffichage->Libelle());
            } else if (AAffichage) {
                // Hidden while the frame is made and placed, so the steps in between are not seen.
                // It is shown again after the inner catch, whether the frame succeeded or not.
                SkinPanelArrondi->SetVisible(false);
                SkinPanelArrondi->SetCaption(String());
                TControl* frame = nullptr;
                try {
                    frame = AAffichage->Instanciateur()->CreerFrame(this);
                    if (frame) {
                        // The window owns the frame, and two components of one owner cannot bear
                        // the same name; an empty name cannot clash.
                        frame->SetName(String());
                        // The frame's own size is read before alignment changes it, and kept as
                        // the minimum for later resizes. A frame of 900 x 500 in a client area of
                        // 760 x 580 gives a panel of 900 x 580, which the scroll box lets the user
                        // scroll sideways.
                        FLargeurFrameEcran = frame->Width();
                        FHauteurFrameEcran = frame->Height();
                        SkinPanelArrondi->SetBounds(
                            0, 0, std::max(FLargeurFrameEcran, ScrollBoxContainer->ClientWidth()),
                            std::max(FHauteurFrameEcran, ScrollBoxContainer->ClientHeight()));
                        frame->SetParent(SkinPanelArrondi);
                        frame->SetAlign(alClient);
                        // Recorded only when everything above has succeeded, so the catch below
                        // frees the local frame and no field points to it.
                        FFrameEcran = frame;
                    }
                } catch (const Exception&) {
                    // A screen that cannot be made leaves the panel empty.
                    if (frame) frame->Free();
                    FFrameEcran = nullptr;
                    FLargeurFrameEcran = FHauteurFrameEcran = 0;
                }
                SkinPanelArrondi->SetVisible(true);
            }
            // Recorded also when only the caption is shown or the frame could not be made: it
            // names the display asked for and does not prove that a frame exists.
            FAffichageAffiche = AAffichage;
        } else {
            SkinPanelArrondi->SetCaption(String());
            SkinPanelArrondi->SetBounds(0, 0, ScrollBoxContainer->ClientWidth(),
                                        ScrollBoxContainer->ClientHeight());
            KtHtmlViewer->SetBounds(0, 0, SkinPanelArrondi->ClientWidth(),
                                    SkinPanelArrondi->ClientHeight());
            String html;
            if (FEntiteActive) FEntiteActive->GetDescriptionErreurConnexion(html);
            KtHtmlViewer->SetHTMLString(html);
            KtHtmlViewer->SetLeft((SkinPanelArrondi->ClientWidth() - KtHtmlViewer->Width()) / 2);
            KtHtmlViewer->SetTop((SkinPanelArrondi->ClientHeight() - KtHtmlViewer->Height()) / 2);
            // Sent behind the panel's other children, so the error label and the lock area stay in
            // front of it.
            KtHtmlViewer->SendToBack();
            KtHtmlViewer->SetVisible(true);
        }
    } catch (...) {
        FChangementAffichageEnCours = avant;
        throw;
    }
    FChangementAffichageEnCours = avant;
}

void TFormePrincipaleDarudEreradu::ScrollBoxContainerCanResize(TObject*, int32_t& ANewWidth,
                                                               int32_t& ANewHeight, bool& AResize) {
    // The size still to come is used, because the scroll box does not have it yet. With a frame of
    // 900 x 500 and a new size of 700 x 600, the panel becomes 900 x 600: it grows with the box
    // but does not shrink below the screen.
    if (FFrameEcran)
        SkinPanelArrondi->SetBounds(0, 0, std::max(FLargeurFrameEcran, ANewWidth),
                                    std::max(FHauteurFrameEcran, ANewHeight));
    AResize = true;
}

// --- periodic work -----------------------------------------------------------------------------

void TFormePrincipaleDarudEreradu::TraitementPeriodique() {
    // The menus' visibility follows their actions, and the tool bar the menus' top level.
    UtilitairesAffichageDarudEreradu::ActualiserActionsMenu(MainMenu);
    if (MainToolBar) MainToolBar->SynchroniserMenu();
    if (!FControleNavigation) return;
    TCollectionAffichage* collection = FControleNavigation->Collection();
    // No collection means no active entity, or one that gave none; the menus above have been
    // refreshed all the same.
    if (!collection) return;
    TypeChangementsUpdateCollectionAffichage changements = 0;
    collection->Update(nullptr, changements);
    // This runs again and again, so the strip is redrawn only when Update reports a change.
    if (changements == 0) return;
    FControleNavigation->Rafraichir(false);
    // Tabs that just became visible: the first one is chosen when none is current.
    if (FControleNavigation->Enabled() && !collection->ObjetAffichageCourant())
        FControleNavigation->SetCollection(collection);
}

// Shows the installation error only when there is neither a server nor an extra entity. As for the
// bar, ASuppression takes away the server the set still counts: the last one leaving gives 1 - 1 =
// 0, and the label appears at once.
void TFormePrincipaleDarudEreradu::AjusterLabelErreur(bool ASuppression) {
    if (!FGestionServeurs) return;
    size_t nombre = FGestionServeurs->GetServeurs().size();
    if (ASuppression && nombre > 0) --nombre;
    // Also when a server comes or goes, not only at the next ten-second pass: the label must
    // not tell of a failed installation beside a server the bar lists.
    LabelErreur->SetVisible(nombre == 0 && !FGestionServeurs->GetEntiteListeServeursADistance());
}

void TFormePrincipaleDarudEreradu::Actualiser() {
    if (!FGestionServeurs) return;
    // A local copy that holds a reference to each server, so the loop is not disturbed if the set
    // changes meanwhile.
    const TServeursAdministres serveurs = FGestionServeurs->GetServeurs();
    AjusterLabelErreur(false);
    for (const Ref<TGestionServeurAdministreSignale>& serveur : serveurs)
        ActualiserServeur(serveur->Identifiant());
}

// Looks for the exact key first, then for a label without regard to case; with two equal labels
// the first in the set is returned. An empty name finds nothing. The pointer returned gives no
// ownership, so a caller that defers its work must not rely on it staying valid.
TGestionServeurAdministreSignale*
TFormePrincipaleDarudEreradu::TrouverServeurParNom(const String& ANom) const {
    if (!FGestionServeurs || ANom.empty()) return nullptr;
    // The entities name themselves by their key in the set (their status text's link and
    // block); a label, case ignored, names one too.
    if (TGestionServeurAdministreSignale* serveur = FGestionServeurs->TrouverServeur(ANom))
        return serveur;
    const String cle = plateforme::MinusculesUtilisateur(ANom);
    for (const Ref<TGestionServeurAdministreSignale>& serveur : FGestionServeurs->GetServeurs())
        if (plateforme::MinusculesUtilisateur(serveur->Nom()) == cle) return serveur.Get();
    return nullptr;
}

// Asks for the refresh of one tile. The requests of one pass gather in a single treatment: for
// three servers, the first call creates it and the next two add their keys to it. Without a known
// server, a queue or a bar nothing is done.
void TFormePrincipaleDarudEreradu::ActualiserServeur(const String& ANomServeur) {
    TGestionServeurAdministreSignale* serveur = TrouverServeurParNom(ANomServeur);
    if (!serveur || !FGestionTraitementDiffere || !FBarre) return;
    if (FGestionTraitementDiffere->TraitementEnAttente(KIdTraitementDiffActualisationBarre)) {
        // One refresh waits: this server joins it (when it is ours and has not run yet).
        if (FActualisationBarre) FActualisationBarre->AjouterServeur(serveur);
        return;
    }
    FActualisationBarre = Creer<TTraitementDiffereActualisationBarre>(serveur, FBarre, FVivante);
    // The window keeps its own reference beside the queue's, which is what lets later calls add
    // servers to the waiting treatment.
    FGestionTraitementDiffere->AjouterTraitement(FActualisationBarre.Get(), true);
}

// Asks for a switch to the server of that key or label. Nothing changes yet: the treatment waits
// for input to end, then announces the change through the set, which leads back to
// SurChangementServeurActif. An unknown name is ignored.
void TFormePrincipaleDarudEreradu::BasculerVers(String AIdentifiant) {
    TGestionServeurAdministreSignale* serveur = TrouverServeurParNom(AIdentifiant);
    if (!serveur || !FGestionTraitementDiffere) return;
    FGestionTraitementDiffere->AjouterTraitement(
        Ref<ITraitementDiffere>(Creer<TTraitementDiffereChangementServeurAdministre>(
                                    serveur, this, FGestionServeurs.Get()))
            .Get(),
        true);
}

// --- commands ----------------------------------------------------------------------------------

void TFormePrincipaleDarudEreradu::ActionAjoutServeurExecute(TObject*) {
    if (FGestionServeurs) FGestionServeurs->AjouterServeurLocal(String());
}

// Follows what the set allows at the moment, caption included. Without a set the command is
// hidden.
void TFormePrincipaleDarudEreradu::ActionAjoutServeurUpdate(TObject*) {
    const bool visible = FGestionServeurs && FGestionServeurs->PeutAjouterServeur();
    if (FGestionServeurs)
        ActionAjoutServeur->SetCaption(FGestionServeurs->GetTitreMenuAjoutServeur());
    ActionAjoutServeur->SetVisible(visible);
    // The separator goes with the command, so the menu does not begin with a lone line.
    N3->Visible = visible;
}

void TFormePrincipaleDarudEreradu::CmdOptionsdebugClick(TObject*) {
    // The tree editor of the debug options belongs to the debug floor's tools.
}

void TFormePrincipaleDarudEreradu::CmdOptionsDebugServeurClick(TObject*) {
    TGestionServeurAdministre* serveur = ServeurDe(FEntiteActive);
    // The tests run from left to right: authentication is asked for only on a connected server,
    // and a refusal ends the command.
    if (!serveur || !serveur->EstConnecte() || !serveur->Authentifier()) return;
    // The manager is owned here and freed at the end of the command; null means the server offers
    // none.
    std::unique_ptr<TGestionOptionsDynamiques> gestion(serveur->CreerGestionOptionsDynamiques());
    if (gestion) gestion->ChargerOptionsServeur();
}

void TFormePrincipaleDarudEreradu::ExplorerOptionsdebugServeurClick(TObject*) {
    // The option sets' folder is opened by the debug floor's tools.
}

void TFormePrincipaleDarudEreradu::CmdDeclencherExceptionClick(TObject*) {
    throw Exception(RS_ExceptionTestMenuKorva);
}

void TFormePrincipaleDarudEreradu::CmdDeclenchementExceptionServeurExecute(TObject*) {
    TGestionServeurAdministre* serveur = ServeurDe(FEntiteActive);
    // The command is enabled for any active entity, so the extra one, which is no server, is
    // turned away here.
    if (!serveur || !serveur->Authentifier()) return;
    try {
        serveur->GetService<IServiceAdministrationApplicatifServeur>()->GenererException();
    } catch (const Exception&) {
        // The point is the server's error report, not ours.
    }
}

void TFormePrincipaleDarudEreradu::CmdDeclenchementExceptionServeurUpdate(TObject*) {
    CmdDeclenchementExceptionServeur->SetEnabled(FEntiteActive != nullptr);
}

void TFormePrincipaleDarudEreradu::PanelBoutonsMouseDown(TObject*, TMouseButton AButton,
                                                         TShiftState, int32_t, int32_t) {
    DeplacerFenetre(AButton);
}

// Draws a border round the screen area, to the right of the navigation panel, as nested rectangles
// one pixel wide. If DpiEcran(2) gives 2, three are drawn.
void TFormePrincipaleDarudEreradu::PanelPilotageServeurPaint(TObject*) {
    TCanvas* canevas = PanelPilotageServeur->Canvas();
    TRect cadre(PanelBarreNavigation->BoundsRect().Right, 0, PanelPilotageServeur->ClientWidth(),
                PanelPilotageServeur->ClientHeight());
    const int32_t nombre = KtControlsUtils::DpiEcran(2) + 1;
    // Rectangle fills its inside with the brush; a clear one leaves only the outlines.
    canevas->Brush()->SetStyle(bsClear);
    canevas->Pen()->SetColor(FJeuxCouleursAffichage.CouleurFoncee);
    canevas->Pen()->SetWidth(1);
    // Each turn takes a pixel off every side, so a width of 100 goes to 98, then 96. The loop also
    // stops when a very small panel has no room left.
    for (int32_t i = 0; i < nombre && cadre.Width() > 0 && cadre.Height() > 0; ++i) {
        canevas->Rectangle(cadre);
        cadre.Inflate(-1, -1);
    }
}

// --- the lock ----------------------------------------------------------------------------------

void TFormePrincipaleDarudEreradu::BtnVerrouClick(TObject*) {
    if (!FVerrouillage) return;
    // A click on a locked console does not lift the lock directly: the active entity is asked to
    // authenticate, and the button is then redrawn from whatever state results. Without an active
    // entity the click does nothing.
    if (FVerrouillage->EstVerrouille()) {
        if (FEntiteActive) {
            FEntiteActive->Authentifier();
            MettreAJourBoutonVerrou();
        }
    } else {
        FVerrouillage->DefinirVerrouillage(true);
    }
}

// Hears each change of the lock. Unlocking is applied at once. Locking first ends the input and
// closes the open windows; if either had something to close, the rest is deferred, otherwise, or
// without a queue, it is applied immediately.
void TFormePrincipaleDarudEreradu::SurChangementVerrouillage(bool AVerrou) {
    if (!AVerrou) {
        AppliquerEtatVerrouillage(this);
        return;
    }
    const bool saisie = TSingletonGestionSaisies::SortirSiEnSaisie(true);
    // Both results are computed before the test. Joined in one condition, a True from the first
    // would skip this call and leave windows open over the locked console.
    const bool fiches = Fiche::FermerFichesEtSortirSaisie(this);
    // Queued on the idle list; it waits there while a window it closed is still up.
    if ((saisie || fiches) && FGestionTraitementDiffere)
        FGestionTraitementDiffere->AjouterTraitement(
            Ref<ITraitementDiffere>(Creer<TTraitementDiffereApplicationVerrouillage>(this)).Get(),
            false);
    else
        AppliquerEtatVerrouillage(this);
}

// Puts the window in the lock's present state, read here and not passed in, so a late call applies
// what is true now. When locked, the screen is freed and not merely covered; when unlocked, the
// strip is refreshed if it has a collection.
void TFormePrincipaleDarudEreradu::AppliquerEtatVerrouillage(TObject*) {
    if (Application && Application->Terminated()) return;
    AfficherEcranVerrouillage();
    const bool verrouille = FVerrouillage && FVerrouillage->EstVerrouille();
    if (verrouille)
        LibererFrameEcran();
    else if (TCollectionAffichage* collection = FControleNavigation->Collection())
        FControleNavigation->Rafraichir(false), (void)collection;
    MettreAJourBoutonVerrou();
}

// Shows or hides the lock area. A locked console is not enough: the lock button must be visible
// too, which ActualiserEtatEntite grants only to an entity that has a lock.
void TFormePrincipaleDarudEreradu::AfficherEcranVerrouillage() {
    const bool afficher = FVerrouillage && FVerrouillage->EstVerrouille() && BtnVerrou->Visible();
    // Called at each refresh of state; without this return the last branch would bring the panel
    // back to its empty size under a screen in use.
    if (afficher == FZoneVerrouillage->Visible()) return;
    if (afficher) {
        FZoneVerrouillage->SetVisible(true);
        FBoutonDemarrer->SetVisible(!FIdentifiantMFicheDemarrer.empty());
        // Without the margins, the lock covers the whole place of the scroll box.
        ScrollBoxContainer->SetAlignWithMargins(false);
        KtHtmlViewer->SetVisible(false);
        // Aligning the panel changes its size, and the resize event then fits the lock picture to
        // the area.
        SkinPanelArrondi->SetAlign(alClient);
        FBoutonDemarrer->BringToFront();
    } else {
        FZoneVerrouillage->SetVisible(false);
        ScrollBoxContainer->SetAlignWithMargins(true);
        // Alignment is removed before the bounds are set, since it would override them. The small
        // size lasts until a screen or the status view sizes the panel again.
        SkinPanelArrondi->SetAlign(alNone);
        SkinPanelArrondi->SetBounds(0, 0, kTaillePanneauVide, kTaillePanneauVide);
    }
}

// Remakes the resized lock picture each time the panel changes size. The work always starts from
// the picture as loaded, never from the previous copy, so quality is not lost from one resize to
// the next.
void TFormePrincipaleDarudEreradu::SkinPanelArrondiPostResize(TObject*) {
    // Dropped before the tests, so a copy made for another size is not painted if one of them ends
    // the method.
    FImageVerrouillageAjustee.reset();
    if (!FImageVerrouillage || FImageVerrouillage->Empty()) return;
    const int32_t zoneL = FZoneVerrouillage->ClientWidth();
    const int32_t zoneH = FZoneVerrouillage->ClientHeight();
    const int32_t imageL = FImageVerrouillage->Width();
    const int32_t imageH = FImageVerrouillage->Height();
    // Keeps the divisions below from meeting a zero, as when the zone has no size yet.
    if (zoneL <= 0 || zoneH <= 0 || imageL <= 0 || imageH <= 0) return;
    // The side whose ratio to the zone's is larger comes to the zone's size.
    int32_t largeur, hauteur;
    if (FStrechImageVerrouillage) {
        // Asked to stretch: the zone's own size.
        largeur = zoneL;
        hauteur = zoneH;
    } else if (static_cast<double>(imageL) / zoneL >= static_cast<double>(imageH) / zoneH) {
        // A picture of 2000 x 600 in a zone of 1000 x 600 has ratios 2 and 1: the width becomes
        // 1000 and the height 600 * 1000 / 2000 = 300, so nothing sticks out.
        largeur = zoneL;
        hauteur = static_cast<int32_t>(std::lround(static_cast<double>(imageH) * zoneL / imageL));
    } else {
        // A picture of 1600 x 1200 in the same zone has ratios 1.6 and 2: the height becomes 600
        // and the width 1600 * 600 / 1200 = 800, which the painting centres at x = 100.
        hauteur = zoneH;
        largeur = static_cast<int32_t>(std::lround(static_cast<double>(imageL) * zoneH / imageH));
    }
    TWICImage* wic = nullptr;
    if (KtWicImage::CreerWicDepuisGraphic(wic, FImageVerrouillage.get(), largeur, hauteur) && wic) {
        // The field takes ownership before the resize, so the copy is freed even if the resize
        // throws.
        FImageVerrouillageAjustee.reset(wic);
        KtWicImage::RedimensionnerWic(wic, largeur, hauteur, WICBitmapInterpolationModeFant);
    }
    if (FZoneVerrouillage->Visible()) FZoneVerrouillage->Invalidate();
}

// --- the status view ---------------------------------------------------------------------------

void TFormePrincipaleDarudEreradu::KtHtmlViewerHint(TObject*, const String& AIdentifiant,
                                                    const String& ATitre, String& AHint) {
    // Only the connection error block has a hint here; another identifier leaves AHint as it was.
    if (AIdentifiant != KIdErreurConnexion) return;
    // The title carries the server's key or label. An unknown server and one without a recorded
    // error both end on the fixed text below.
    TGestionServeurAdministreSignale* serveur = TrouverServeurParNom(ATitre);
    const String erreur = serveur ? serveur->DerniereErreur() : String();
    AHint = erreur.empty() ? String(RS_AucunMessageDisponible) : erreur;
}

// One input function for the whole program, created empty at the first call. It is returned by
// reference so that it can be assigned from outside; while it is empty, a link in the status view
// opens nothing.
TFormePrincipaleDarudEreradu::TSaisieConnexionServeur&
TFormePrincipaleDarudEreradu::SaisieConnexionServeur() {
    static TSaisieConnexionServeur saisie;
    return saisie;
}

void TFormePrincipaleDarudEreradu::KtHtmlViewerBeforeBrowse(TObject*, const String& AUrl,
                                                            bool& ACancel) {
    // The viewer never follows a link: its address names a remote server's entry.
    ACancel = true;
    if (AUrl.empty() || !FListeServeursADistance) return;
    // An unknown name raises the list's "introuvable" and opens nothing.
    TypeServeurAdministreADistance entree = FListeServeursADistance->GetServeur(AUrl);
    if (!SaisieConnexionServeur()) return;
    // The input works on a local copy of the entry and is given the ports that may not be used.
    // The list is changed only when the answer is True, so a cancelled input leaves it as it was.
    if (SaisieConnexionServeur()(entree, FListeServeursADistance->GetPortsInterdits()))
        FListeServeursADistance->ModifierServeur(AUrl, entree);
}

// --- notification area -------------------------------------------------------------------------

void TFormePrincipaleDarudEreradu::TrayIconDblClick(TObject*) {
    RestaurerDepuisZoneNotification();
}

void TFormePrincipaleDarudEreradu::RestaurerDepuisZoneNotification() {
    // Cleared first, so a RestaurerApplication that arrives during the steps below takes the
    // ordinary path and does not start this one again.
    FIconeNotificationVisible = false;
    // Named with its class, so the base version runs; the plain call would go to the override
    // below.
    TKtFenetrePrincipaleCommune::RestaurerApplication();
    AppliquerTailleMinimale();
    Show();
    BringToFront();
}

// Chooses by the tray icon: with the icon showing, the minimum size is applied again and the
// window is shown and brought forward; otherwise the base class's restore is enough.
void TFormePrincipaleDarudEreradu::RestaurerApplication() {
    if (FIconeNotificationVisible)
        RestaurerDepuisZoneNotification();
    else
        TKtFenetrePrincipaleCommune::RestaurerApplication();
}

// The base class handles the message first, so the frame code works on the message as that
// handling left it. The test covers messages that come while there is no tool bar.
void TFormePrincipaleDarudEreradu::WndProc(TMessage& AMessage) {
    TKtFenetrePrincipaleCommune::WndProc(AMessage);
    if (MainToolBar) TuningEcranPrincipaux2022::TraiterMessageCadre(this, AMessage, MainToolBar);
}
