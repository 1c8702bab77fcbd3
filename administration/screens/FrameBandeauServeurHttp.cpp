/*
 * Shows the state of an administered HTTP server as a coloured title, an open database name, a
 * progress gauge and one button whose action changes with that state. Attacher subscribes the
 * frame to the server and AvantDestruction undoes this, after which the methods that test FServeur
 * do nothing. EtatServeurDonnees supplies the code, 0 to 3, from which the button, the texts and
 * the target tab are all chosen. MettreAJourBouton binds the button and then calls AfficherEtat,
 * while AllerVersOnglet adds the change of tab. A tab change that cannot be made at once is queued
 * as a deferred treatment, which runs when the open forms allow it.
 */
#include "administration/screens/FrameBandeauServeurHttp.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/controls/KtControleCollectionAffichage.h"
#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"
#include "administration/screens/BoutonAction.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/GestionASConnexionServeurSecondaire.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/GestionServeurAdministreServeurHttp.h"
#include "application/GestionSaisies.h"
#include "communication/InvocateurMultiple.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameBandeauServeurHttp, TKtSkinFrame, IActualisable,
                  IAbonneGestionServeurAdministre, IAbonneAvantDestructionEntiteAdministrable)
KT_DEFINIR_CLASSE(TTraitementDiffereChangementOngletBandeau,
                  TTraitementDiffereAbonneEntiteAdministrable)

KT_CHAINE_RESSOURCE(RS_BandeauEteint_S, u"%s éteint");
// The application's name replaces %s in this family of captions; AfficherEtat makes the choice
// between them.
KT_CHAINE_RESSOURCE(RS_BandeauDeconnecte_S, u"%s déconnecté");
KT_CHAINE_RESSOURCE(RS_BandeauConnecte_S, u"%s connecté");
KT_CHAINE_RESSOURCE(RS_BandeauPublie_S, u"%s publié");
KT_CHAINE_RESSOURCE(RS_BandeauArrete_S, u"%s arrêté");
KT_CHAINE_RESSOURCE(RS_BandeauConnexionEnCours, u"Connexion en cours ...");
KT_CHAINE_RESSOURCE(RS_BandeauServeurInaccessible, u"Serveur inaccessible");
KT_CHAINE_RESSOURCE(RS_BandeauMenuFichier, u"Fichier");
KT_CHAINE_RESSOURCE(RS_MasquerHistoriqueAuService,
                    u"Masquer l'historique au service d'KORVA TESSALINE");
KT_CHAINE_RESSOURCE(RS_RendreHistoriqueAccessibleAuService,
                    u"Rendre l'historique accessible au service d'KORVA TESSALINE");

namespace {

// The state text's colour where the skin gives none.
constexpr TColor kCouleurEtat = 0x804000;

// Its design at 96 dpi.
void RessourceFrameBandeauServeurHttp(TFrameBandeauServeurHttp& AFrame) {
    using plateforme::EnfantFiche;
    // The frame is 64 high: PanelEtat takes the top 40 and PanelBase, aligned to the client area,
    // keeps the remaining 24 for the database name.
    OuvrirFiche(AFrame, {.Size = TSize{870, 64}});
    AFrame.PanelEtat = EnfantFiche<TKtSkinPanel>(AFrame, &AFrame, u"PanelEtat", alTop);
    AFrame.PanelEtat->SetHeight(40);
    AFrame.PanelEtat->SetBevelOuter(bvNone);
    AFrame.LabelEtat = EnfantFiche<TLabel>(AFrame, AFrame.PanelEtat, u"LabelEtat", alNone);
    AFrame.LabelEtat->SetBounds(8, 2, 400, 36);
    AFrame.LabelEtat->SetAutoSize(true);
    AFrame.LabelCnxEnCours =
        EnfantFiche<TLabel>(AFrame, AFrame.PanelEtat, u"LabelCnxEnCours", alNone);
    AFrame.LabelCnxEnCours->SetBounds(420, 14, 150, 16);
    AFrame.LabelCnxEnCours->SetAutoSize(true);
    AFrame.KtGaugeInfinie =
        EnfantFiche<TKtGaugeInfinie>(AFrame, AFrame.PanelEtat, u"KtGaugeInfinie", alNone);
    AFrame.KtGaugeInfinie->SetBounds(580, 12, 120, 18);
    AFrame.PanelBouton =
        EnfantFiche<TKtSkinPanel>(AFrame, AFrame.PanelEtat, u"PanelBouton", alNone);
    AFrame.PanelBouton->SetBevelOuter(bvNone);
    AFrame.PanelBouton->SetBounds(700, 0, 170, 40);
    AFrame.BtnAction = EnfantFiche<TButton>(AFrame, AFrame.PanelEtat, u"BtnAction", alNone);
    // The left edge agrees with PlacerBouton at the design width: 870 - 160 - 5 = 705.
    AFrame.BtnAction->SetBounds(705, 7, 160, 27);
    AFrame.PanelBase = EnfantFiche<TKtSkinPanel>(AFrame, &AFrame, u"PanelBase", alClient);
    AFrame.PanelBase->SetBevelOuter(bvNone);
    AFrame.LabelNomBase = EnfantFiche<TLabel>(AFrame, AFrame.PanelBase, u"LabelNomBase", alNone);
    AFrame.LabelNomBase->SetBounds(8, 3, 400, 20);
    AFrame.LabelNomBase->SetAutoSize(true);
    AFrame.ActionListServeurHttp = Creer<TActionList>(&AFrame);
    AFrame.ActionListServeurHttp->SetName(u"ActionListServeurHttp");
    AFrame.ActionAutoriserLogADistance = Creer<TAction>(&AFrame);
    AFrame.ActionAutoriserLogADistance->SetName(u"ActionAutoriserLogADistance");
    // Provisional caption: the update handler replaces it according to the server's current
    // setting.
    AFrame.ActionAutoriserLogADistance->SetCaption(u"Autoriser log à distance");
    AFrame.ActionAutoriserLogADistance->SetActionList(AFrame.ActionListServeurHttp);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameBandeauServeurHttp, RessourceFrameBandeauServeurHttp)

TFrameBandeauServeurHttp::TFrameBandeauServeurHttp(TComponent* AOwner, TKtSkinData* ASkin,
                                                   TColor ACouleur)
    : TKtSkinFrame(AOwner, ASkin) {
    // The work waits for OnCreate because it dereferences the controls that the form resource
    // creates.
    OnCreate = [this, ASkin, ACouleur] {
        SetColor(ACouleur);
        LabelEtat->Font()->SetSize(24);
        LabelEtat->Font()->SetStyle({fsBold});
        // The skin's dark colour, where the skin gives one.
        const TColor fonce = ASkin ? ASkin->JeuxCouleurs.CouleurFoncee : 0;
        // Zero stands for "no colour given", so a skin whose dark colour is pure black (0) also
        // gets kCouleurEtat.
        LabelEtat->Font()->SetColor(fonce != 0 ? fonce : kCouleurEtat);
        LabelNomBase->Font()->SetSize(12);
        LabelNomBase->Font()->SetStyle({fsBold});
        PanelBase->SetColor(clWhite);
        // The labels sit on the banner's own colour and on white: a dark style's light text
        // would not show there.
        for (TLabel* l : {LabelEtat, LabelCnxEnCours, LabelNomBase})
            l->StyleElements = {};
        LabelCnxEnCours->Font()->SetColor(clBlack);
        LabelNomBase->Font()->SetColor(clBlack);
        LabelCnxEnCours->SetCaption(RS_BandeauConnexionEnCours);
        LabelCnxEnCours->SetVisible(false);
        KtGaugeInfinie->SetVisible(false);
        // The button is placed by hand, so each resize of the panel has to move it back to the
        // right edge.
        PanelEtat->OnResize = [this](TObject*) { PlacerBouton(); };
        ActionAutoriserLogADistance->OnUpdate = [this](TObject* S) {
            ActionAutoriserLogADistanceUpdate(S);
        };
        ActionAutoriserLogADistance->OnExecute = [this](TObject* S) {
            ActionAutoriserLogADistanceExecute(S);
        };
        // MettreAJourBouton uses this link without testing it, so OnCreate must have run before
        // Attacher is called.
        FLiaison = std::make_unique<TLiaisonBoutonAction>(BtnAction);
    };
}

// AvantDestruction returns at once if the server has already been released, so calling it here
// again is harmless. The gauge is stopped in either case.
TFrameBandeauServeurHttp::~TFrameBandeauServeurHttp() {
    AvantDestruction();
    if (KtGaugeInfinie) KtGaugeInfinie->Arreter();
}

// Undoes the three subscriptions made by Attacher. They must go while FServeur still points to the
// server, hence the reset to null afterwards; that null also turns a second call into a no-op.
void TFrameBandeauServeurHttp::AvantDestruction() {
    if (!FServeur) return;
    FServeur->DesabonnerActualisation(this, false);
    FAbonnes->Desabonner(Ref<IAbonneGestionServeurAdministre>(this));
    FServeur->AbonnesAvantDestruction()->Desabonner(
        Ref<IAbonneAvantDestructionEntiteAdministrable>(this));
    FServeur = nullptr;
    // The button's action was the server's.
    if (FLiaison) FLiaison->Lier(nullptr);
}

// AServeur must not be null: it is used at once. The subscriber list is kept in FAbonnes so that
// AvantDestruction can leave the same list. The button and the first display come last, since both
// read the server set here.
void TFrameBandeauServeurHttp::Attacher(TGestionServeurAdministreServeurHttp* AServeur) {
    FServeur = AServeur;
    FAbonnes = FServeur->GetAbonnesGestionServeurAdministre();
    FAbonnes->Abonner(Ref<IAbonneGestionServeurAdministre>(this), false);
    FServeur->AbonnerActualisation(this, false);
    FServeur->AbonnesAvantDestruction()->Abonner(
        Ref<IAbonneAvantDestructionEntiteAdministrable>(this), false);
    MettreAJourBouton();
    ChoisirPremierAffichage();
}

void TFrameBandeauServeurHttp::ChoisirPremierAffichage() {
    // The tab rule runs on state changes only: a server whose state is known already when it
    // becomes the shown one opens the display that state asks for. Unknown yet, the window
    // opens the first tab once the server answers.
    const uint8_t etat = EtatServeurDonnees();
    TCollectionAffichage* c = FServeur->CollectionAffichage();
    // A display that is already current is respected: this picks a first one and does not override
    // a choice.
    if (etat == 0 || !c || c->ObjetAffichageCourant()) return;
    // State 3 leads to the connection parameters, states 1 and 2 to the choice of server. For
    // example, a server attached in state 2 opens KOngletChoixServeur.
    const String cible = etat == 3 ? KOngletParametresConnexion : KOngletChoixServeur;
    if (TObjetAffichage* a = c->GetItemFromID(cible)) a->Selectionner(true, false);
}

// Before Attacher, or after the server is released, the result holds the File menu with no
// actions. Each action's second value is a bit mask built from OFM_ positions, and 0 means no
// option.
TypeTabInfosMenus TFrameBandeauServeurHttp::GetInfosMenus() {
    TypeInfosMenus menus;
    menus.MenusPeres.push_back({RS_BandeauMenuFichier, false, 0});
    if (FServeur) {
        menus.Actions = {
            {FServeur->ActionArretApplication(), 1 << OFM_Break},
            {FServeur->ActionServiceWindows(), 1 << OFM_Elevation},
            {FServeur->ActionConnexion(), 0},
            {FServeur->ActionPublication(), 0},
        };
    }
    return {menus};
}

void TFrameBandeauServeurHttp::CompleterMenuConfiguration(
    TGestionMenuConfigurationDarudEreradu* AMenu) {
    if (AMenu)
        AMenu->AjouterActionMenu(KSecteurConfigurationComplement, ActionAutoriserLogADistance,
                                 aLaFin);
}

// Codes as the banner treats them: 0 is off, 1 and 2 are disconnected with 2 showing the progress
// gauge, and 3 is connected. Having no server also gives 0, so callers that must tell the two
// apart test FServeur first.
uint8_t TFrameBandeauServeurHttp::EtatServeurDonnees() {
    return FServeur ? FServeur->GetEtat().EtatConnexionServeurDonnees : 0;
}

TAction* TFrameBandeauServeurHttp::ActionBouton() const {
    return FLiaison ? FLiaison->Action() : nullptr;
}

// Keeps the button 5 pixels from the panel's right edge. A panel widened to 1000 puts a button 160
// wide at 835. The test covers a resize arriving before both controls exist.
void TFrameBandeauServeurHttp::PlacerBouton() {
    if (BtnAction && PanelEtat)
        BtnAction->SetLeft(PanelEtat->ClientWidth() - BtnAction->Width() - 5);
}

// Binds the button to the next useful step: service control when off, connection in states 1 and
// 2, publication in state 3. The connection data is refreshed before AfficherEtat because that
// method reads it; if the refresh throws, the banner is drawn from what the object holds at that
// point.
void TFrameBandeauServeurHttp::MettreAJourBouton() {
    if (!FServeur) return;
    const uint8_t etat = EtatServeurDonnees();
    TAction* action = etat == 3                ? FServeur->ActionPublication()
                      : etat == 1 || etat == 2 ? FServeur->ActionConnexion()
                                               : FServeur->ActionServiceWindows();
    // True when the server is off and the user is not a Windows administrator, the case where the
    // button offers the service action.
    FBouclier = etat == 0 && !FServeur->EstAdministrateurWindows();
    FLiaison->Lier(action);
    if (auto* connexion = FServeur->GetObjet<TGestionASConnexionServeurSecondaire>()) {
        try {
            connexion->Actualiser();
        } catch (const Exception&) {
            // The next refresh pass reads it again.
        }
    }
    AfficherEtat();
}

// Redraws the texts and the gauge without rebinding the button. Nothing is changed unless both the
// listening and the connection managers exist; the publication manager may be absent.
void TFrameBandeauServeurHttp::AfficherEtat() {
    if (!FServeur) return;
    auto* ecoute = FServeur->GetObjet<TGestionASAdminEcouteHttp>();
    auto* connexion = FServeur->GetObjet<TGestionASConnexionServeurSecondaire>();
    if (!ecoute || !connexion) return;
    auto* publication = FServeur->GetObjet<TGestionASPublicationDataServeurHttp>();
    const uint8_t etat = EtatServeurDonnees();
    const String nom = FServeur->NomApplication();
    const bool baseChargee = publication && publication->Infos().BaseChargee;
    // The order of the tests matters: a missing publication manager makes baseChargee false, so
    // the chain stops before dereferencing it. In state 3 with a loaded database that is not
    // published, the result is RS_BandeauArrete_S; with no database loaded it is
    // RS_BandeauConnecte_S.
    const TChaineRessource& texte = etat == 0                     ? RS_BandeauEteint_S
                                    : etat != 3                   ? RS_BandeauDeconnecte_S
                                    : !baseChargee                ? RS_BandeauConnecte_S
                                    : publication->Infos().Publie ? RS_BandeauPublie_S
                                                                  : RS_BandeauArrete_S;
    LabelEtat->SetCaption(Format(texte, {nom}));
    const bool enCours = etat == 2;
    // Within state 2, the text depends on whether the connection attempt is active; otherwise it
    // reports the server as inaccessible. The caption is set in other states too, where the label
    // is hidden.
    LabelCnxEnCours->SetCaption(connexion->Etat().Actif ? RS_BandeauConnexionEnCours
                                                        : RS_BandeauServeurInaccessible);
    LabelCnxEnCours->SetVisible(enCours);
    // The gauge is started or stopped only when its visibility changes, so repeated refreshes in
    // state 2 do not call Demarrer again.
    if (enCours != KtGaugeInfinie->Visible()) {
        KtGaugeInfinie->SetVisible(enCours);
        if (enCours)
            KtGaugeInfinie->Demarrer();
        else
            KtGaugeInfinie->Arreter();
    }
    // The name is emptied outside state 3, so a database name from an earlier connection does not
    // stay on screen after a disconnection.
    LabelNomBase->SetCaption(
        etat == 3 && connexion->Etat().BaseChargee ? connexion->Etat().NomBaseOuverte : String());
    FLiaison->Suivre();
}

// Refreshes the banner first, even when the server is off, then moves to the tab that suits the
// state. State 0 has no target tab and leaves the current one.
void TFrameBandeauServeurHttp::AllerVersOnglet() {
    if (!FServeur) return;
    MettreAJourBouton();
    const uint8_t etat = EtatServeurDonnees();
    if (etat == 0) return;
    const String cible = etat == 3 ? KOngletParametresConnexion : KOngletChoixServeur;
    if (FServeur->AuthentificationNecessaire()) {
        // Locked: the display becomes current without being shown.
        if (TCollectionAffichage* c = FServeur->CollectionAffichage())
            if (TObjetAffichage* a = c->GetItemFromID(cible)) a->Selectionner(true, false);
        return;
    }
    // The cast gives null when there is no display control or it is of another kind; both cases
    // take the deferred path below.
    auto* onglets = dynamic_cast<TKtControleCollectionAffichage*>(FServeur->ControleAffichage());
    // The move to the server choice is queued so that open forms can be closed first, whereas the
    // move to the connection parameters happens immediately if the tab control exists. Without a
    // queue the request is dropped.
    if (cible == KOngletChoixServeur || !onglets) {
        if (IGestionTraitementDiffere* file = FServeur->GestionTraitementDiffere())
            file->AjouterTraitement(
                Creer<TTraitementDiffereChangementOngletBandeau>(cible, FServeur), true);
        return;
    }
    onglets->NaviguerVersAdresse(cible, true);
}

// The caption names what a click will do, not the present setting: when remote log access is
// allowed, it offers to hide the history. The action is greyed while the server is disconnected.
void TFrameBandeauServeurHttp::ActionAutoriserLogADistanceUpdate(TObject*) {
    if (!FServeur) return;
    auto* ecoute = FServeur->GetObjet<TGestionASAdminEcouteHttp>();
    if (!ecoute) return;
    ActionAutoriserLogADistance->SetCaption(ecoute->Parametres().AutoriserLogADistance
                                                ? RS_MasquerHistoriqueAuService
                                                : RS_RendreHistoriqueAccessibleAuService);
    ActionAutoriserLogADistance->SetEnabled(!FServeur->EstDeconnecte());
}

// Authentication comes before the change, and a refusal leaves the setting as it was. The current
// value is read after authentication and then inverted.
void TFrameBandeauServeurHttp::ActionAutoriserLogADistanceExecute(TObject*) {
    if (!FServeur) return;
    auto* ecoute = FServeur->GetObjet<TGestionASAdminEcouteHttp>();
    if (!ecoute || !FServeur->Authentifier()) return;
    ecoute->SetAutoriserLogADistance(!ecoute->Parametres().AutoriserLogADistance);
}

TTraitementDiffereChangementOngletBandeau::TTraitementDiffereChangementOngletBandeau(
    const String& AIdentifiant, TEntiteAdministrable* AServeur)
    : TTraitementDiffereAbonneEntiteAdministrable(AServeur), FIdentifiant(AIdentifiant) {}

// Gives up when told that the work is finished. Otherwise it asks the main form to close its forms
// and leave any entry in progress; a true answer postpones the navigation, and false lets it run.
// With no main form there is nothing to wait for.
int32_t TTraitementDiffereChangementOngletBandeau::EtatExecutionSurEntite(bool ATermine) {
    if (ATermine) return eeAbandonner;
    TComponent* fiche = Application ? Application->MainForm() : nullptr;
    if (fiche && Fiche::FermerFichesEtSortirSaisie(fiche)) return eePasEncore;
    return eeExecuter;
}

// The tab control is looked up now and not when the treatment was queued, since it may have been
// absent then. The result is true even if no tab control is found, so the missing control is not
// reported as a failure.
bool TTraitementDiffereChangementOngletBandeau::ExecuterSurEntite() {
    if (auto* onglets =
            dynamic_cast<TKtControleCollectionAffichage*>(Entite()->ControleAffichage()))
        onglets->NaviguerVersAdresse(FIdentifiant, true);
    return true;
}
