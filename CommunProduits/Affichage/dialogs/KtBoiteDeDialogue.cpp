/*
 * Builds a modal box in two stages: the constructor hangs the content and an empty button row on
 * the form, then ApresCreation adds the header, the caption and the buttons and fits the size. The
 * ordinal of TKtBDBouton ties everything together, since it indexes the description table and the
 * parallel arrays of controls, widths, handlers and enabled states. A click or Escape records a
 * button in FBoutonPresse and closes the form; ShowModal then derives its answer from that button
 * alone.
 */
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtFrame.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/text/ChainesStd.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Panneaux.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtCustomBoiteDeDialogue, TKtSkinForm)
KT_DEFINIR_CLASSE(TKtBoiteDeDialogueGenerale, TKtCustomBoiteDeDialogue)

namespace {

// Describes one button. The table below is read by ordinal, so its order must follow TKtBDBouton;
// std::array accepts a list that is too short, so a forgotten last entry would not stop the build.
struct TDescriptionBouton {
    const TChaineRessource* Libelle;
    // The class library's own caption when Libelle is null and this is not mbHelp.
    TMsgDlgBtn BoutonBibliotheque;
    // Not unique: KtBVoirDonnees, KtBExporter and others all answer mrOk, so a caller that must
    // tell them apart reads BoutonPresse.
    int32_t Resultat;
};

// By ordinal; mbHelp stands for "no caption".
constexpr std::array<TDescriptionBouton, KtBoiteDeDialogue::NombreBoutons> Descriptions = {{
    {nullptr, mbHelp, mrNone},
    {nullptr, mbYes, mrYes},
    {&RS_OuiTous, mbHelp, mrYesToAll},
    {nullptr, mbNo, mrNo},
    {&RS_NonTous, mbHelp, mrNoToAll},
    {&RS_Annuler, mbHelp, mrCancel},
    {&RS_Valider, mbHelp, mrOk},
    {&RS_Reessayer, mbHelp, mrRetry},
    {&RS_VoirDonnees, mbHelp, mrOk},
    {&RS_ExtraireDonnees, mbHelp, mrOk},
    {nullptr, mbClose, mrOk},
    {&RS_Creer, mbHelp, KtBoiteDeDialogue::ResultatCreer},
    {&RS_Interrompre, mbHelp, KtBoiteDeDialogue::ResultatInterrompre},
    {&RS_Exporter, mbHelp, mrOk},
    {&RS_RappErr, mbHelp, mrOk},
    {&RS_ConfirmerSuppression, mbHelp, mrYes},
    {nullptr, mbHelp, mrNone},
}};

TKtBDBouton Bouton(int32_t AOrdinal) {
    return static_cast<TKtBDBouton>(AOrdinal);
}

} // namespace

namespace KtBoiteDeDialogue {

// The resource string wins over the library's caption. KtBYes has no Libelle and takes the caption
// of mbYes; KtBInfo has neither and comes out empty.
String LibelleBouton(TKtBDBouton ABouton) {
    const TDescriptionBouton& d = Descriptions[ABouton];
    if (d.Libelle) return d.Libelle->Texte();
    return d.BoutonBibliotheque == mbHelp ? String()
                                          : plateforme::LibelleBouton(d.BoutonBibliotheque);
}

} // namespace KtBoiteDeDialogue

// --- creation -----------------------------------------------------------------------------

TKtCustomBoiteDeDialogue::TKtCustomBoiteDeDialogue(TComponent* AOwner, TKtBDBoutons ABoutons,
                                                   const String& ATitre, TControl* AContenu)
    : TKtSkinForm(AOwner, ATitre, 1), FContenu(AContenu), FTitreCreation(ATitre),
      FBoutonsCreation(ABoutons) {
    SetDefaultMonitor(dmDesktop);
    KeyPreview = true;
    if (FContenu) {
        // The box does not own the content, so it asks to be told of its destruction; Notification
        // then clears FContenu, which would otherwise dangle.
        FContenu->FreeNotification(this);
        // Alignment goes off before parenting, so that the box cannot stretch the content before
        // its own width and height are read.
        FContenu->SetAlign(alNone);
        FContenu->SetParent(this);
        FLargeurContenu = FContenu->Width();
        FHauteurContenu = FContenu->Height();
        // Scaled by the content's own dpi: the top margin of 10 becomes 15 at 144 dpi. With alNone
        // these margins place nothing by themselves; AjusterTaille adds them in.
        const int32_t dpi = FContenu->CurrentPPI();
        TMargins* m = FContenu->Margins();
        m->SetLeft(KtControlsUtils::MulDiv96(5, dpi));
        m->SetTop(KtControlsUtils::MulDiv96(10, dpi));
        m->SetRight(KtControlsUtils::MulDiv96(5, dpi));
        m->SetBottom(KtControlsUtils::MulDiv96(5, dpi));
    }
    // Must be set before any button exists, because CreerBoutons reads the enabled state from
    // here.
    FBoutonsActifs.fill(true);
    FBoutonsActifs[KtBAucun] = false;

    FPanneauBoutons = Creer<TKtSkinPanel>(this);
    FPanneauBoutons->Margins()->SetLeft(0);
    FPanneauBoutons->Margins()->SetTop(4);
    FPanneauBoutons->Margins()->SetRight(0);
    FPanneauBoutons->Margins()->SetBottom(0);
    FPanneauBoutons->SetHeight(KtBoiteDeDialogue::HauteurPanneauBoutons);
    FPanneauBoutons->SetParent(this);
    FPanneauBoutons->SetParentBackground(false);
    FPanneauBoutons->SetParentColor(false);
    FPanneauBoutons->SetBorderStyle(bsNone);
    FPanneauBoutons->SetBevelInner(bvNone);
    FPanneauBoutons->SetBevelOuter(bvNone);
    FPanneauBoutons->SetShowCaption(false);
    // Makes the bottom-aligned row keep its top margin of 4, which HauteurPanneauBoutons counts
    // too: 32 + 4 = 36 for an unscaled row.
    FPanneauBoutons->SetAlignWithMargins(true);
    FPanneauBoutons->SetAlign(alBottom);
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    FPanneauBoutons->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
}

TKtCustomBoiteDeDialogue::~TKtCustomBoiteDeDialogue() = default;

// CreerEntete, SetTitre and ApresConstructionBoite are virtual: called from the constructor they
// would not reach a descendant's overrides, hence this later stage.
void TKtCustomBoiteDeDialogue::ApresCreation() {
    CreerEntete();
    SetTitre(FTitreCreation);
    if (FBoutonsCreation.EstVide())
        FPanneauBoutons->SetVisible(false);
    else
        SetBoutons(FBoutonsCreation);
    ApresConstructionBoite();
    SetPosition(poOwnerFormCenter);
    // Comes last because the header, the caption, the visibility of the row and whatever a
    // descendant added all count in the size.
    AjusterTaille(false);
}

void TKtCustomBoiteDeDialogue::Notification(TComponent* AComponent, TOperation AOperation) {
    TKtSkinForm::Notification(AComponent, AOperation);
    // The stored content sizes stay as they are until the next AjusterTaille, which accepts a null
    // content and zeroes them.
    if (AOperation == opRemove && AComponent == FContenu) FContenu = nullptr;
}

void TKtCustomBoiteDeDialogue::SetTitre(const String& ATitre) {
    SetCaption(ATitre);
}

// --- buttons -------------------------------------------------------------------------------

int32_t TKtCustomBoiteDeDialogue::ResultatModal(TKtBDBouton ABouton) {
    return Descriptions[ABouton].Resultat;
}

// The search starts at AControle itself, so a box passed in is its own answer.
TKtCustomBoiteDeDialogue* TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(TControl* AControle) {
    for (TControl* c = AControle; c; c = c->Parent())
        if (c->InheritsFrom(TKtCustomBoiteDeDialogue::ClassInfo()))
            return static_cast<TKtCustomBoiteDeDialogue*>(c);
    return nullptr;
}

void TKtCustomBoiteDeDialogue::SetBoutons(TKtBDBoutons AValeur) {
    // Everything is rebuilt from nothing: widths zeroed, controls freed and their slots nulled.
    // The handlers in FEvenementsBoutons are not touched, so one set earlier still serves a button
    // that comes back.
    FBoutons = TKtBDBoutons();
    FLargeursBoutons.fill(0);
    for (TKtButton*& b : FControlesBoutons) {
        if (b) b->Free();
        b = nullptr;
    }
    for (int32_t i = KtBYes; i < KtBoiteDeDialogue::NombreBoutons; ++i)
        if (AValeur.Contient(Bouton(i))) FBoutons.Inclure(Bouton(i));
    FPanneauBoutons->SetVisible(!FBoutons.EstVide());
    if (!FBoutons.EstVide()) {
        CreerBoutons();
        PlacerBoutons();
    }
    // Emptied too: the removed buttons' minimum would otherwise stay.
    CalculerLargeurMinimale();
}

void TKtCustomBoiteDeDialogue::CreerBoutons() {
    for (int32_t i = KtBoiteDeDialogue::NombreBoutons - 1; i > KtBAucun; --i) {
        const TKtBDBouton bouton = Bouton(i);
        if (!FBoutons.Contient(bouton)) continue;
        TKtButton* b = Creer<TKtButton>(FPanneauBoutons);
        b->SetParent(FPanneauBoutons);
        // Anchored to the right edge, so the buttons follow it when the box changes width between
        // two calls of PlacerBoutons.
        b->SetAnchors(TAnchors{akTop, akRight});
        b->SetCaption(KtBoiteDeDialogue::LibelleBouton(bouton));
        b->OnClick = [this, bouton](TObject*) { ClicBouton(bouton); };
        b->SetEnabled(FBoutonsActifs[i]);
        // Scaling comes before the width is recorded, so the minimum width of the box is computed
        // from the size actually shown.
        KtControlsUtils::AmenerAEchelle(b, CurrentPPI());
        FControlesBoutons[i] = b;
        FLargeursBoutons[i] = b->Width();
    }
    // The buttons were created from the highest ordinal down, which would make Tab run from right
    // to left. Renumbering by increasing ordinal restores the visual order: KtBYes, KtBNo and
    // KtBCancel get 0, 1 and 2.
    int32_t ordre = 0;
    for (TKtButton* b : FControlesBoutons)
        if (b) b->SetTabOrder(ordre++);
}

// Right-aligned in increasing ordinal from left to right, vertically centred.
void TKtCustomBoiteDeDialogue::PlacerBoutons() {
    // Works leftwards from the right edge. In a row 300 wide with two buttons of 75, x starts at
    // 294, the right button sits at 219, x becomes 213 and the left one sits at 138.
    int32_t x = FPanneauBoutons->Width() - KtBoiteDeDialogue::EcartBoutons;
    for (int32_t i = KtBoiteDeDialogue::NombreBoutons - 1; i > KtBAucun; --i) {
        TKtButton* b = FControlesBoutons[i];
        if (!b) continue;
        const int32_t w = b->Width(), h = b->Height();
        b->SetBounds(x - w, (FPanneauBoutons->Height() - h) / 2, w, h);
        x = b->Left() - KtBoiteDeDialogue::EcartBoutons;
    }
}

void TKtCustomBoiteDeDialogue::CalculerLargeurMinimale() {
    int32_t largeur = 0;
    if (!FBoutons.EstVide()) {
        // Two buttons of 75 with side margins of 3 and no skin data give 1 + 3 + 3 + 2 * (75 + 15)
        // = 187.
        largeur = 1 + Margins()->Left() + Margins()->Right();
        // A form without skin data gets 15 more per button.
        const int32_t sansSkin =
            KtSkinInformations() && KtSkinInformations()->GetKtSkinData() ? 0 : 15;
        for (int32_t i = KtBYes; i < KtBoiteDeDialogue::NombreBoutons; ++i)
            if (FControlesBoutons[i]) largeur += FLargeursBoutons[i] + sansSkin;
    }
    // Zero, when there is no button, lifts the constraint.
    Constraints()->SetMinWidth(largeur);
}

void TKtCustomBoiteDeDialogue::AvantPremierAffichage() {
    TKtSkinForm::AvantPremierAffichage();
    // Computed again because the supplement per button depends on the skin data present at this
    // moment.
    CalculerLargeurMinimale();
}

void TKtCustomBoiteDeDialogue::SetEvenementBouton(TKtBDBouton ABouton, TNotifyEvent AEvenement) {
    // The handler is kept even when the button is absent; ClicBouton checks FBoutons before
    // running it.
    if (ABouton != KtBAucun) FEvenementsBoutons[ABouton] = std::move(AEvenement);
}

void TKtCustomBoiteDeDialogue::DonnerFocusBouton(TKtBDBouton ABouton) {
    // The slot of KtBAucun is never filled, so passing it sends the focus to the row.
    TWinControl* cible = FControlesBoutons[ABouton];
    if (!cible) cible = FPanneauBoutons;
    try {
        if (FormState().Contient(fsShowing))
            RetenirFocus(cible);
        else
            DonnerFocusSiPossible(cible);
    } catch (const Exception&) {
        // A box whose focus cannot move still shows; the focus stays where it was.
    }
}

// During the show nothing is showing yet: the control becomes the box's active control, which
// the form focuses once it is shown.
void TKtCustomBoiteDeDialogue::RetenirFocus(TWinControl* ACible) {
    if (ACible->TabStop() && ACible->CanFocus()) SetActiveControl(ACible);
}

void TKtCustomBoiteDeDialogue::AppuyerBouton(TKtBDBouton ABouton) {
    // Goes through the control's own Click and so through ClicBouton: the handler runs and the box
    // closes as with the mouse.
    if (TKtButton* b = FControlesBoutons[ABouton]) b->Click();
}

void TKtCustomBoiteDeDialogue::ClicBouton(TKtBDBouton ABouton) {
    // Recorded before the handler runs, so the handler can already read BoutonPresse. KtBInfo
    // neither replaces the recorded button nor closes the box, which stays up after its handler.
    if (ABouton != KtBInfo) FBoutonPresse = ABouton;
    if (FBoutons.Contient(ABouton) && FEvenementsBoutons[ABouton])
        FEvenementsBoutons[ABouton](FControlesBoutons[ABouton]);
    if (ABouton != KtBInfo) Fermer();
}

void TKtCustomBoiteDeDialogue::Fermer() {
    // Sends the same command as the cross of the title bar, so both take one closing path. The
    // cross records no button, which is why a box closed that way on its first showing answers 0.
    Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void TKtCustomBoiteDeDialogue::KeyDown(uint16_t& AKey, TShiftState AShift) {
    // A box embedded in a parent leaves Escape to the inherited handling instead of closing.
    if (AKey != VK_ESCAPE || Parent()) {
        TKtSkinForm::KeyDown(AKey, AShift);
        return;
    }
    AKey = 0;
    // The last match in the loop wins: with KtBNo and KtBCancel both present, KtBCancel is
    // recorded. With none of the three, KtBFermer remains and answers mrOk. ClicBouton is not
    // involved, so no button handler runs.
    FBoutonPresse = KtBFermer;
    for (TKtBDBouton b : {KtBNo, KtBNoToAll, KtBCancel})
        if (FBoutons.Contient(b)) FBoutonPresse = b;
    Fermer();
}

// --- showing -------------------------------------------------------------------------------

void TKtCustomBoiteDeDialogue::Afficher(bool) {
    ShowModal();
}

TModalResult TKtCustomBoiteDeDialogue::ShowModal() {
    if (Owner() && Owner()->InheritsFrom(TCustomForm::ClassInfo()))
        SetPopupParent(static_cast<TCustomForm*>(Owner()));
    // The form's own modal result is dropped on purpose: Fermer does not set one for the button
    // pressed.
    TKtSkinForm::ShowModal();
    return ResultatModal(FBoutonPresse);
}

void TKtCustomBoiteDeDialogue::ChangeScale(int32_t AM, int32_t AD) {
    TKtSkinForm::ChangeScale(AM, AD);
    // The frame width is a plain number that the inherited scaling knows nothing of: 3 becomes 6
    // when going from 96 to 192 dpi. A zero divisor leaves it unchanged.
    if (AD != 0) FLargeurFrame = MulDiv(FLargeurFrame, AM, AD);
}

// --- fitting -------------------------------------------------------------------------------

int32_t TKtCustomBoiteDeDialogue::HauteurPanneauBoutons() const {
    if (!FPanneauBoutons->Visible()) return 0;
    return FPanneauBoutons->Height() + FPanneauBoutons->Margins()->Top();
}

void TKtCustomBoiteDeDialogue::SetTailleContenu(int32_t AWidth, int32_t AHeight) {
    if (FContenu) {
        FContenu->SetWidth(AWidth);
        FContenu->SetHeight(AHeight);
    }
    FLargeurContenu = AWidth;
    FHauteurContenu = AHeight;
    // Nothing turns the automatic fit back on, so the imposed size also holds for later calls of
    // AjusterTaille, subject to its minimum and maximum.
    FAjustementAuto = false;
    AjusterTaille(false);
}

void TKtCustomBoiteDeDialogue::AjusterTaille(bool AAvecMinimum) {
    const int32_t bordure = FLargeurFrame;
    // Without content the box gets a fixed area of 300 x 100, scaled to the screen, plus the
    // header and the row.
    if (!FContenu) {
        FLargeurContenu = FHauteurContenu = 0;
        SetClientWidth(2 * bordure + KtControlsUtils::DpiEcran(300));
        SetClientHeight(KtControlsUtils::DpiEcran(100) + HauteurEntete() + HauteurPanneauBoutons());
        return;
    }
    FContenu->SetVisible(true);
    int32_t largeur = FContenu->Width(), hauteur = FContenu->Height();
    if (FAjustementAuto) {
        const bool conteneurKt = FContenu->InheritsFrom(TKtCustomFrame::ClassInfo()) ||
                                 FContenu->InheritsFrom(TKtCustomForm::ClassInfo());
        auto* fenetre = static_cast<TWinControl*>(FContenu);
        // Only a frame or form with children is measured by them; an empty one, like any other
        // control, keeps its current size.
        if (conteneurKt && fenetre->ControlCount() > 0) {
            const TSize taille = CalculerTailleContenu(fenetre, true);
            largeur = taille.cx;
            hauteur = taille.cy;
        }
        // Widened if need be so that the caption fits: a text of 200 with a system metric of 160
        // asks for at least 360.
        largeur = std::max(largeur, TKtRetaillageObjet::LargeurTexteSelonPolice(Font(), Caption()) +
                                        GetSystemMetrics(SM_CXMINIMIZED));
    }
    if (AAvecMinimum) {
        largeur = std::max(largeur, KtControlsUtils::MulDiv96(450, CurrentPPI()));
        hauteur = std::max(hauteur, KtControlsUtils::MulDiv96(80, CurrentPPI()));
    }
    // Applied after the minimum, so the content's own limit wins: with MaxHeight 60 the height is
    // 60, not 80. Zero means no limit.
    const int32_t maximum = FContenu->Constraints()->MaxHeight();
    if (maximum != 0) hauteur = std::min(hauteur, maximum);
    FLargeurContenu = largeur;
    FHauteurContenu = hauteur;
    const TMargins* m = FContenu->Margins();
    // At 96 dpi a content of 400 x 200 with a border of 3, no header and a row of 36 is placed at
    // (5, 13); the client area becomes 6 + 400 + 10 = 416 wide and 6 + 200 + 15 + 36 = 257 high.
    FContenu->SetBounds(m->Left(), bordure + m->Top() + HauteurEntete(), largeur, hauteur);
    SetClientWidth(2 * bordure + largeur + m->Left() + m->Right());
    SetClientHeight(2 * bordure + hauteur + m->Top() + m->Bottom() + HauteurEntete() +
                    HauteurPanneauBoutons());
    // The row has taken the new client width, so the buttons are laid out again from its right
    // edge.
    PlacerBoutons();
}

// --- general box ---------------------------------------------------------------------------

TKtBoiteDeDialogueGenerale::TKtBoiteDeDialogueGenerale(TComponent* AOwner, TKtBDBoutons ABoutons,
                                                       const String& ATitre, TControl* AContenu)
    : TKtCustomBoiteDeDialogue(AOwner, ABoutons, ATitre, AContenu) {
    SetBorderStyle(bsSingle);
}

void TKtBoiteDeDialogueGenerale::Paint(TCanvas& ACanvas) {
    if (BorderStyle() != bsNone) return;
    // A clear brush keeps Rectangle from filling the inside, so only the outline is drawn.
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.Pen()->SetColor(KtJeuxCouleurs::CouleurTrait());
    ACanvas.Pen()->SetWidth(1);
    const TRect r = ClientRect();
    ACanvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}
