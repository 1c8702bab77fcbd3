/*
 * Draws and colours the band of a main window: a toolbar, title panels with rounded text buttons,
 * and border panels by which the form is dragged. The toolbar holds the shared state:
 * AppliquerCouleursEcranPrincipal stores the background colour in it, and the buttons and the
 * strips drawn on the window frame read it back. TraiterMessageCadre receives the form's messages
 * and passes them on to the strip drawing or to the change of the button text colour on
 * activation.
 */
#include "CommunProduits/Application/TuningEcranPrincipaux2022.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtToolBar.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"

KT_DEFINIR_CLASSE(TBoutonSansImageEcranPrincipaux, TKtFlatBoutonImage)
KT_DEFINIR_CLASSE(TBorderPanel, TKtSkinPanel)

namespace {

// The system command that moves a window by its caption (SC_MOVE + HTCAPTION).
constexpr WPARAM kDeplacementParTitre = 0xF012;
// Pressed, hovered, hovered over the picture.
constexpr uint8_t kEtatsEnEvidence =
    TKtFlatBoutonImage::etPresse | TKtFlatBoutonImage::etSurvol | TKtFlatBoutonImage::etSurvolImage;
// The button leaves this much of the title panel's height free.
constexpr int32_t kMargeHauteurBouton = 4;
constexpr int32_t kLargeurBande = 2;

} // namespace

// --- the rounded text button ------------------------------------------------------------------

TBoutonSansImageEcranPrincipaux::TBoutonSansImageEcranPrincipaux(TKtCustomPanelTitre* AOwner,
                                                                 const String& ACaption,
                                                                 TColor AFaceColor,
                                                                 TColor ACouleurTexteActif,
                                                                 TColor ACouleurTexte)
    : TKtFlatBoutonImage(AOwner), FCouleurTexteActif(ACouleurTexteActif),
      FCouleurTexte(ACouleurTexte), FLibelle(ACaption) {
    SetFaceColor(AFaceColor);
    SetTabStop(false);
    SetDrawButtonFace(true);
    SetFaceStyle(fsRounded);
    SetCaptionLayout(ftlRight);
    SetCaptionLineCount(1);
}

// The caption is applied here and not in the constructor, once font and widget are ready, since
// AdjustSize sizes the button from them. Autosize is then switched off so that the explicit height
// stays: a parent 30 high gives a button 26 high. A null parent, as on removal, stops after the
// inherited call.
void TBoutonSansImageEcranPrincipaux::SetParent(TWinControl* AParent) {
    TKtFlatBoutonImage::SetParent(AParent);
    if (AParent == nullptr) return;
    TFontStyles style = Font()->Style();
    style.Inclure(fsBold);
    Font()->SetStyle(style);
    Font()->SetSize(9);
    Font()->SetName(u"Tahoma");
    Widget();
    SetCaption(FLibelle);
    AdjustSize();
    SetAutosize(false);
    SetHeight(AParent->Height() - kMargeHauteurBouton);
}

TColor TBoutonSansImageEcranPrincipaux::CouleurTexteCourante() const {
    return (Etats() & kEtatsEnEvidence) != 0 ? FCouleurTexteActif : FCouleurTexte;
}

void TBoutonSansImageEcranPrincipaux::Paint() {
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FaceColor());
    // The whole rectangle takes the face colour first, so the corners left outside the white
    // rounded shape blend with the band.
    c->FillRect(client);
    c->Brush()->SetColor(clWhite);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clWhite);
    KtGdiPlus::RectangleArrondiGdiPlus(c, client, 0, kCoinArrondi96);
    c->Font()->Assign(Font());
    c->Font()->SetColor(CouleurTexteCourante());
    c->Brush()->SetStyle(bsClear);
    DessinerTexteDansRect(*c, client, FLibelle, taCenter, otLigneUnique, clNone);
}

// --- the border panel ---------------------------------------------------------------------------

TBorderPanel::TBorderPanel(TCustomForm* AFiche) : TKtSkinPanel(AFiche), FFiche(AFiche) {
    SetHeight(kHauteur);
    SetAlign(alTop);
    SetParent(AFiche);
}

void TBorderPanel::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TKtSkinPanel::MouseDown(AButton, AShift, AX, AY);
    if (AButton != mbLeft || FFiche == nullptr) return;
    // The panel took the mouse capture on the press; releasing it lets the form's move loop
    // receive the mouse. The command goes to the form, not to this panel.
    ReleaseCapture();
    FFiche->Perform(WM_SYSCOMMAND, kDeplacementParTitre, 0);
}

// --- the band's colours -------------------------------------------------------------------------

namespace TuningEcranPrincipaux2022 {

void AppliquerCouleursEcranPrincipal(TKtToolBar* ABarre,
                                     const std::vector<TBorderPanel*>& APanneauxBordure,
                                     const std::vector<TKtCustomPanelTitre*>& APanneauxTitre,
                                     const std::vector<TKtFlatBoutonImage*>& ABoutons) {
    const TColor fond = ABarre->JeuxCouleurs.CouleurSombre;
    // Must come before the button loop, because AppliquerCouleurBouton takes its colour from the
    // bar and not from fond.
    ABarre->SetCouleurFond(fond);
    ABarre->SetColor(fond);
    for (TBorderPanel* panneau : APanneauxBordure)
        panneau->SetColor(fond);
    for (TKtFlatBoutonImage* bouton : ABoutons)
        AppliquerCouleurBouton(ABarre, bouton);
    for (TKtCustomPanelTitre* panneau : APanneauxTitre)
        panneau->SetColor(fond);
}

void AppliquerCouleurBouton(TKtToolBar* ABarre, TKtFlatBoutonImage* ABouton) {
    ABouton->SetFaceColor(ABarre->CouleurFond());
}

void TraiterMessageCadre(TCustomForm* AFiche, const TMessage& AMessage, TKtToolBar* ABarre) {
    switch (AMessage.Msg) {
    case WM_NCPAINT:
        // On this platform wParam carries a canvas to paint the frame on, where Win32 passes a
        // region handle.
        DessinerCadre(AFiche, ABarre, reinterpret_cast<TCanvas*>(AMessage.WParam));
        break;
    // The frame keeps its strips: only the system repaints it on activation, not this
    // platform.
    case WM_NCACTIVATE:
        SetCouleurActivation(ABarre, AMessage.WParam != 0);
        break;
    case CM_ACTIVATE:
        SetCouleurActivation(ABarre, true);
        break;
    case CM_DEACTIVATE:
        SetCouleurActivation(ABarre, false);
        break;
    default:
        break;
    }
}

void DessinerCadre(TCustomForm* AFiche, TKtToolBar* ABarre, TCanvas* ACanevasFenetre) {
    // Without a widget the bar has no screen origin to measure from, and a borderless form has no
    // frame to paint.
    if (ACanevasFenetre == nullptr || AFiche->BorderStyle() == bsNone || !ABarre->WidgetAllocated())
        return;
    // Turns the bar's screen position into window coordinates. A form at (100, 50) and a bar at
    // (108, 80), 40 high, give x 8, y 30 and bas 70; the left strip covers 6 to 8 and, for a width
    // of 800, the right one 795 to 797.
    const TPoint origine = ABarre->ClientOrigin();
    const int32_t x = origine.X - AFiche->Left();
    const int32_t y = origine.Y - AFiche->Top();
    const int32_t bas = y + ABarre->Height();
    const int32_t largeur = AFiche->Width();
    ACanevasFenetre->Brush()->SetStyle(bsSolid);
    ACanevasFenetre->Brush()->SetColor(ABarre->CouleurFond());
    ACanevasFenetre->FillRect(TRect{x - kLargeurBande, y, x, bas});
    ACanevasFenetre->FillRect(TRect{largeur - 5, y, largeur - 5 + kLargeurBande, bas});
}

void SetCouleurActivation(TKtToolBar* ABarre, bool AActif) {
    // The bar repaints when the colour changes.
    ABarre->SetCouleurTexteBoutons(AActif ? kTexteActif : kTexteInactif);
}

} // namespace TuningEcranPrincipaux2022
