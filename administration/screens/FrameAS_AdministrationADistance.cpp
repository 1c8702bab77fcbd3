/*
 * Shows and edits a server's remote administration settings: activation, TCP port and the IP
 * address blocks allowed to connect. Values are read from FGestion, while changes go to the server
 * through IServiceASAdministrationDistance. Activation and port changes then refresh FGestion and
 * redisplay, so the screen shows the state held there and not merely what was asked. The blocks
 * are edited in the local copy FBlocs, which is sent whole after each change. The grid's column
 * class draws the blocks and passes cell editing back to the frame.
 */
#include "administration/screens/FrameAS_AdministrationADistance.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/screens/GestionASAdministrationADistance.h"
#include "administration/screens/ListesAdressesAS.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "application/GestionSaisies.h"
#include "application/I_MessageSimple.h"
#include "communication/UtilitairesReseau.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/VclSaisiePort.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TInfoColonneKtSkinListe1, TInfoColonne)
KT_DEFINIR_CLASSE(TFrameAdministrationADistance, TKtSkinFrame, IActualisable)
KT_DEFINIR_CLASSE(TInstanciateurFrameAdministrationADistance, TInstanciateurFrameAS)

namespace {

KT_CHAINE_RESSOURCE(RS_Autoriser, u"Autoriser l'administration à distance");
KT_CHAINE_RESSOURCE(RS_Port, u"Port d'administration TCP");
KT_CHAINE_RESSOURCE(RS_Politique, u"Paramètres de sécurité");
KT_CHAINE_RESSOURCE(RS_InfoSecurite, u"Définissez les blocs d'adresses IP autorisées à se "
                                     u"connecter au serveur à distance :");
KT_CHAINE_RESSOURCE(RS_AjouterBloc, u"Ajouter un bloc d'adresses IP");
KT_CHAINE_RESSOURCE(RS_Defaut, u"Valeurs par défaut");
KT_CHAINE_RESSOURCE(RS_AucuneAdresse,
                    u"Vous n'avez défini aucun bloc d'adresses IP : personne n'est autorisé à se "
                    u"connecter au serveur à distance");
KT_CHAINE_RESSOURCE(RS_HintCocher, u"Pour modifier cette valeur, veuillez cocher l'option "
                                   u"\"Configurer l'administration\"");
KT_CHAINE_RESSOURCE(RS_BlocIp, u"Bloc d'adresses IP");
KT_CHAINE_RESSOURCE(RS_ImpossibleActiver, u"Impossible d'activer l'administration à distance");
KT_CHAINE_RESSOURCE(RS_ImpossibleDesactiver,
                    u"Impossible de désactiver l'administration à distance");

using plateforme::EnfantFiche;

// Its design at 96 dpi (bounds as left, top, width, height).
void RessourceFrameAdministrationADistance(TFrameAdministrationADistance& F) {
    OuvrirFiche(F, {.Size = TSize{740, 460}, .TabStop = true});
    F.KtPanelTitre = plateforme::EnfantFiche<TKtPanelTitre>(F, &F, u"KtPanelTitre", alTop);
    F.KtPanelTitre->SetHeight(32);
    // The check box is handed to the title panel by AjouterControle, so unlike the other controls
    // it gets a width but no position in the frame.
    F.chkAutoriser = Creer<TKtCheckBox>(&F);
    F.chkAutoriser->SetName(u"chkAutoriser");
    F.chkAutoriser->SetWidth(320);
    F.KtPanelTitre->AjouterControle(F.chkAutoriser, 0, 8);
    F.LabelErreurActivation =
        EnfantFiche<TKtLabel>(F, &F, u"LabelErreurActivation", 16, 40, 700, 16);
    F.LabelExplication = EnfantFiche<TKtLabel>(F, &F, u"LabelExplication", 16, 58, 700, 16);
    F.lblPort = EnfantFiche<TKtLabel>(F, &F, u"lblPort", 16, 84, 200, 16);
    F.KtPanelEditPort = EnfantFiche<TKtPanelEdit>(F, &F, u"KtPanelEditPort", 220, 80, 90, 22);
    F.lblPolitique = EnfantFiche<TKtLabel>(F, &F, u"lblPolitique", 16, 116, 300, 16);
    F.lblInfoSecurite = EnfantFiche<TKtLabel>(F, &F, u"lblInfoSecurite", 16, 136, 700, 16);
    F.KtSkinListe1 = EnfantFiche<TKtSkinListe>(F, &F, u"KtSkinListe1", 16, 158, 420, 200);
    F.btnDefaut = EnfantFiche<TKtButton>(F, &F, u"btnDefaut", 16, 368, 140, 24);
    F.LabelAucuneAdresseDefinie =
        EnfantFiche<TKtLabel>(F, &F, u"LabelAucuneAdresseDefinie", 16, 400, 700, 32);
    // A fixed size is needed for the long warning to wrap within its 700 by 32 area.
    F.LabelAucuneAdresseDefinie->SetAutoSize(false);
    F.LabelAucuneAdresseDefinie->SetWordWrap(true);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameAdministrationADistance, RessourceFrameAdministrationADistance)

// --- the column --------------------------------------------------------------------------------

TInfoColonneKtSkinListe1::TInfoColonneKtSkinListe1(TFrameAdministrationADistance* AFrame)
    : FFrame(AFrame) {}

// Draws the block's name itself, without the base class. Rows that match no block, or a column
// without a frame, draw nothing.
void TInfoColonneKtSkinListe1::DessinerCellule(int32_t /*ACol*/, int32_t ARow, TRect& ARect,
                                               TListOrmelDrawState /*AState*/) {
    const int32_t i = FFrame ? FFrame->IndiceBlocDeLigne(ARow) : -1;
    TCanvas* c = GetCanvas();
    if (i < 0 || !c) return;
    c->Font()->SetStyle(TFontStyles{fsBold});
    c->TextOut(ARect.Left + 4, ARect.Top + 2, FFrame->Blocs().NomsBlocsIp[size_t(i)]);
}

void TInfoColonneKtSkinListe1::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                                                    TListOrmelDrawState AState) {
    TInfoColonne::DessinerCelluleTitre(ACol, ARow, ARect, AState);
}

void TInfoColonneKtSkinListe1::AppliquerProcedureEdition(int32_t /*ACol*/, int32_t ARow,
                                                         TypeToucheDeValidation& AToucheFinale,
                                                         bool& AContinuerEdition) {
    // The dialog does the editing; the grid never moves on to another cell.
    AToucheFinale = tvAucune;
    AContinuerEdition = false;
    // The row is passed on unfiltered: EditerLigne turns a row without a block into -1.
    if (FFrame) FFrame->EditerLigne(ARow);
}

// --- the frame ---------------------------------------------------------------------------------

TFrameAdministrationADistance::TFrameAdministrationADistance(TComponent* AOwner,
                                                             TEntiteAdministrable* AEntite)
    : TKtSkinFrame(AOwner), FEntite(AEntite),
      FServeur(dynamic_cast<TGestionServeurAdministre*>(AEntite)),
      FGestion(AEntite->GetObjet<TGestionASAdministrationADistance>()) {
    // The controls are set up by KtSkinFrameCreate through OnCreate, not in this body. AEntite
    // must not be null, as the initialisers already dereference it.
    OnCreate = [this] { KtSkinFrameCreate(); };
    FEntite->AbonnerActualisation(this, false);
}

TFrameAdministrationADistance::~TFrameAdministrationADistance() {
    // Mirrors the subscription made in the constructor, with the same second argument, so the
    // entity does not go on notifying a destroyed frame.
    FEntite->DesabonnerActualisation(this, false);
}

// Sets the fixed texts and handlers, prepares the grid, then shows the current values. The order
// matters: AfficherParametres ends by adjusting the grid, which must have its column by then.
void TFrameAdministrationADistance::KtSkinFrameCreate() {
    LabelErreurActivation->SetCaption(String());
    LabelErreurActivation->Font()->SetColor(clRed);
    LabelExplication->SetCaption(String());
    KtPanelTitre->SetCaption(String());
    chkAutoriser->SetCaption(RS_Autoriser);
    chkAutoriser->Font()->SetStyle(KtPanelTitre->Font()->Style() + TFontStyles{fsBold});
    chkAutoriser->OnClick = [this](TObject* S) { chkActiverClick(S); };
    lblPort->SetCaption(RS_Port);
    KtPanelEditPort->SetHint(RS_HintCocher);
    KtPanelEditPort->OnClick = [this](TObject* S) { KtPanelEditPortClick(S); };
    // The mouse press precedes the click, so an entry in progress is ended before
    // KtPanelEditPortClick opens a new one.
    KtPanelEditPort->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int32_t X,
                                          int32_t Y) { SortieSiEnSaisie(S, B, Sh, X, Y); };
    lblPolitique->SetCaption(RS_Politique);
    lblInfoSecurite->SetCaption(RS_InfoSecurite);
    btnDefaut->SetCaption(RS_Defaut);
    btnDefaut->OnClick = [this](TObject* S) { btnDefautClick(S); };
    LabelAucuneAdresseDefinie->SetCaption(RS_AucuneAdresse);
    LabelAucuneAdresseDefinie->Font()->SetColor(clRed);

    TKtSkinListe* l = KtSkinListe1;
    l->SetHint(RS_HintCocher);
    PreparerListeAdressesAS(l, new TInfoColonneKtSkinListe1(this), u"BlocIp", l->Width(), RS_BlocIp,
                            RS_BlocIp, RS_AjouterBloc, RS_AjouterBloc);
    l->SurSuppression = [this](TObject* S) { ListesSurSuppression(S); };
    l->SurAccederHint = [this](TObject* S, int32_t C, int32_t R, const String& N, int32_t& L) {
        return KtSkinListe1SurAccederHint(S, C, R, N, L);
    };
    l->SurForcerHint = [this](TObject* S, int32_t R, const String& N) {
        return KtSkinListe1SurForcerHint(S, R, N);
    };
    l->OnDragTitle = [this](TObject* S, int32_t C, int32_t R) {
        return KtSkinListe1SurAccederInfoFantome(S, C, R);
    };
    // Needed on its own as well: AfficherParametres returns at once when FGestion is null, and the
    // grid would then not get its row count.
    AjusterLignes();
    AfficherParametres();
}

// Converts a grid row to an index in FBlocs, or -1 for a title row or a row past the blocks. With
// one fixed row and three blocks, row 1 gives 0, row 3 gives 2, and rows 0 and 4 give -1.
int32_t TFrameAdministrationADistance::IndiceBlocDeLigne(int32_t ARow) const {
    const int32_t i = ARow - KtSkinListe1->Liste()->FixedRows();
    return i >= 0 && i < FBlocs.NombreBlocsIp ? i : -1;
}

// Reloads every displayed value from FGestion, replacing the local blocks as well. It is also how
// a refused or abandoned change is undone on screen.
void TFrameAdministrationADistance::AfficherParametres() {
    if (!FGestion) return;
    FBlocs.BlocsIp = FGestion->BlocsIpAutorises();
    // Must follow the copy of the blocks: the names, hints and count used by the grid have to
    // match the new list.
    FBlocs.ConstruireDonneesAffichage();
    LabelErreurActivation->SetCaption(FGestion->Message());
    KtPanelEditPort->SetCaption(UtilitairesReseau::PortVersChaine(FGestion->Parametres().PortTCP));
    // A plain change could fire chkActiverClick, which would send the settings to the server again
    // during a mere display.
    KtRadioCheck::SetCheckedSansEvenement(chkAutoriser, FGestion->Parametres().Activer);
    const bool actif = chkAutoriser->Checked();
    KtPanelEditPort->SetEnabled(actif);
    KtSkinListe1->SetEnabled(actif);
    btnDefaut->SetEnabled(actif);
    // The hint explains how to unlock the field, so it is shown only while the field is disabled.
    KtPanelEditPort->SetShowHint(!actif);
    // Comes last, because the visibility of the warning depends on the check box and on the block
    // count set above.
    AjusterLignes();
}

void TFrameAdministrationADistance::AjusterLignes() {
    KtSkinListe1->SetNombreLignes(FBlocs.NombreBlocsIp, 0);
    KtSkinListe1->Invalidate();
    // An empty list matters only when remote administration is on; with the box cleared the
    // warning stays hidden.
    LabelAucuneAdresseDefinie->SetVisible(FBlocs.NombreBlocsIp == 0 && chkAutoriser->Checked());
}

// Sends activation and port together, since the service takes both in one call; a caller changing
// one passes the current value of the other.
void TFrameAdministrationADistance::AppliquerParametres(bool AActiver, uint16_t APort) {
    // Without the service this raises, uncaught, before any call.
    const Ref<IServiceASAdministrationDistance> service =
        FServeur->GetService<IServiceASAdministrationDistance>();
    try {
        service->SetParametresAdministration(AActiver, APort);
    } catch (const Exception& e) {
        // The box has already changed state when its click arrives, so it tells which of the two
        // operations was attempted.
        I_MessageSimple::MessageInformation(
            e.Message, chkAutoriser->Checked() ? RS_ImpossibleActiver : RS_ImpossibleDesactiver);
    }
    // Outside the try block, so it runs after a failure that was reported too, and the caller then
    // displays the refreshed state.
    FGestion->Actualiser();
}

// Replaces the server's list with the whole local one; no difference is computed. Nothing is
// caught here, so an exception goes through to the caller.
void TFrameAdministrationADistance::EnvoyerBlocs() {
    FServeur->GetService<IServiceASAdministrationDistance>()->AffecterBlocsIpAutorisees(
        FBlocs.BlocsIp);
}

void TFrameAdministrationADistance::chkActiverClick(TObject* /*Sender*/) {
    AppliquerParametres(chkAutoriser->Checked(), FGestion->Parametres().PortTCP);
    // If the server refused the change, this puts the box back to the state held by FGestion.
    AfficherParametres();
}

// The entry starts from the current port and writes its result into the local variable, so
// FGestion is untouched until the port is validated. When the entry returns false, the display is
// simply restored.
void TFrameAdministrationADistance::KtPanelEditPortClick(TObject* /*Sender*/) {
    uint16_t port = FGestion->Parametres().PortTCP;
    TypeToucheDeValidation touche = tvAucune;
    if (VclSaisiePort::SaisirPort(port, KtPanelEditPort, KtPanelEditPort->ClientRect(), touche,
                                  false, false, true, true, {}))
        ValiderPort(port);
    else
        AfficherParametres();
}

void TFrameAdministrationADistance::ValiderPort(uint16_t APort) {
    // Takes the activation from FGestion, so validating a port leaves it as it was.
    AppliquerParametres(FGestion->Parametres().Activer, APort);
    AfficherParametres();
}

void TFrameAdministrationADistance::SortieSiEnSaisie(TObject*, TMouseButton, TShiftState, int32_t,
                                                     int32_t) {
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
}

void TFrameAdministrationADistance::btnDefautClick(TObject* /*Sender*/) {
    const Ref<IServiceASAdministrationDistance> service =
        FServeur->GetService<IServiceASAdministrationDistance>();
    // The refresh and the display are inside the try block: if the reset fails, both are skipped
    // and the message alone is shown.
    try {
        service->InitialiserParametres();
        FGestion->Actualiser();
        AfficherParametres();
    } catch (const Exception& e) {
        I_MessageSimple::MessageInformation(e.Message, String());
    }
}

void TFrameAdministrationADistance::EditerLigne(int32_t ARow) {
    TKorvaListe* g = KtSkinListe1->Liste();
    const int32_t i = ARow - g->FixedRows();
    // An index of -1 stands for no existing block, which is the case of a row outside the list.
    // The blocks are sent and the grid adjusted only if the dialog reports a change by returning
    // true.
    if (FBlocs.EditerBlocIp(this, i >= 0 && i < FBlocs.NombreBlocsIp ? i : -1)) {
        EnvoyerBlocs();
        AjusterLignes();
    }
}

void TFrameAdministrationADistance::ListesSurSuppression(TObject* /*Sender*/) {
    if (KtSkinListe1->GetNombreSelections() < 1) return;
    const int32_t i = int32_t(KtSkinListe1->GetLigneSelectionnee(1)) - 1;
    FBlocs.SupprimerBlocIp(i);
    // Cleared before the grid shrinks, so the selection cannot keep pointing at the removed line.
    KtSkinListe1->ViderSelection();
    EnvoyerBlocs();
    AjusterLignes();
}

String TFrameAdministrationADistance::KtSkinListe1SurAccederHint(TObject*, int32_t, int32_t ALigne,
                                                                 const String&, int32_t&) {
    // Rows without a block, such as the title, get an empty hint.
    const int32_t i = IndiceBlocDeLigne(ALigne);
    return i >= 0 ? FBlocs.HintsBlocsIp[size_t(i)] : String();
}

bool TFrameAdministrationADistance::KtSkinListe1SurForcerHint(TObject*, int32_t, const String&) {
    return true;
}

// Supplies the text shown while a row is dragged: the block's name, or nothing for a row without a
// block.
String TFrameAdministrationADistance::KtSkinListe1SurAccederInfoFantome(TObject*, int32_t,
                                                                        int32_t ARow) {
    const int32_t i = IndiceBlocDeLigne(ARow);
    return i >= 0 ? FBlocs.NomsBlocsIp[size_t(i)] : String();
}

TControl* TInstanciateurFrameAdministrationADistance::CreerFrame(TComponent* AOwner) {
    // The frame is built on the instantiator's own entity, which the constructor needs for its
    // settings and its subscription.
    return Creer<TFrameAdministrationADistance>(AOwner, Entite());
}
