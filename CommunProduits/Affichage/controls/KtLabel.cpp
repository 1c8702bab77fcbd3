/*
 * Gives a label a set of named looks, link behaviour and a hint that follows its caption.
 * AppliquerStyle is the centre: the constructor, a style change, a font change and the mouse
 * entering or leaving a link all go through it, and it rewrites font, cursor and background from
 * the style and the hover state. The automatic hint is set when the caption changes and withheld
 * at display time if the caption is fully visible. It lasts until SetHint is called on this class.
 */
#include "CommunProduits/Affichage/controls/KtLabel.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteGdi.h"

namespace {

// The toolkit's click cursor in the application's cursor table.
constexpr TCursor kCurseurClic = 25;

// The font's styles with the underline on or off, the others kept.
TFontStyles AvecSoulignement(TFontStyles AStyles, bool ASouligne) {
    if (ASouligne)
        AStyles.Inclure(fsUnderline);
    else
        AStyles.Exclure(fsUnderline);
    return AStyles;
}

} // namespace

KT_DEFINIR_CLASSE(TKtCustomLabel, TCustomLabel)
KT_DEFINIR_CLASSE(TKtLabel, TKtCustomLabel)
KT_DEFINIR_MESSAGES(TKtCustomLabel, KT_MESSAGE(CM_TEXTCHANGED, CMTextChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave), KT_MESSAGE(CM_HINTSHOW, CMHintShow))

TKtCustomLabel::TKtCustomLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    SetTransparent(true);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetWidth(20);
    FLblStyle = lDefault;
    // Must be true before the first caption arrives, since CMTextChanged copies the caption only
    // while it is.
    FHintAuto = true;
    SetShowAccelChar(false);
    AppliquerStyle(false);
    StyleElements = TStyleElements{seBorder};
}

void TKtCustomLabel::SetLblStyle(TypeLblStyle AValue) {
    FLblStyle = AValue;
    AppliquerStyle(false);
}

void TKtCustomLabel::SetHint(const String& AValue) {
    TCustomLabel::SetHint(AValue);
    // A hint given by the caller ends the automatic one. CMTextChanged calls the inherited SetHint
    // directly so as not to pass here and switch itself off.
    FHintAuto = false;
}

void TKtCustomLabel::AppliquerStyle(bool ASurvol) {
    // Changing the font raises CM_FONTCHANGED, whose handler calls this method again for link
    // styles; the flag stops that recursion.
    if (FStyleEnCours) return;
    FStyleEnCours = true;
    TFont* police = Font();
    const bool survolActif = ASurvol && Enabled();
    switch (FLblStyle) {
    case lDefault:
        KtJeuxCouleurs::InitialiserPolice(police, {}, 8, KtJeuxCouleurs::CouleurTexte(Enabled()));
        break;
    case lHyperText:
        // Only the default text colour is replaced, so a colour chosen for this link survives each
        // hover.
        if (police->Color() == clWindowText) police->SetColor(KtJeuxCouleurs::CouleurLien());
        police->SetStyle(AvecSoulignement(police->Style(), survolActif));
        SetCursor(kCurseurClic);
        break;
    case lBaseConnaissance:
        police->SetColor(KtJeuxCouleurs::CouleurLien());
        police->SetStyle(AvecSoulignement(police->Style(), true));
        SetCursor(kCurseurClic);
        if (survolActif) SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
        // A background colour shows only on an opaque label, hence opaque while hovered and
        // transparent again afterwards.
        SetTransparent(!survolActif);
        break;
    case LMainInformation:
        KtJeuxCouleurs::InitialiserPolice(police, TFontStyles{fsBold}, 8,
                                          KtJeuxCouleurs::CouleurTexte(Enabled()));
        break;
    case lDark:
        KtJeuxCouleurs::InitialiserPolice(police, {}, 8, KtJeuxCouleurs::CouleurTexte(true));
        SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
        break;
    case lWarning:
        KtJeuxCouleurs::InitialiserPolice(police, TFontStyles{fsBold, fsItalic}, 8,
                                          KtJeuxCouleurs::CouleurRouge(false));
        break;
    }
    // lBaseConnaissance has settled its transparency by hover above; among the others only lDark
    // is opaque, to show its grey.
    if (FLblStyle != lBaseConnaissance) SetTransparent(FLblStyle != lDark);
    Canvas()->SetFont(police);
    Invalidate();
    FStyleEnCours = false;
}

void TKtCustomLabel::CalculerTaille(TRect& AR, int32_t ALargeur, bool AFixerAlign) {
    const bool autoSize = AutoSize();
    const TAlign align = Align();
    // Automatic sizing is off while the width is imposed, then turned on so that the label fits
    // itself to its caption. The bounds are read before alignment and sizing are put back, as
    // restoring them may change the size again.
    SetAutoSize(false);
    if (AFixerAlign) SetAlign(alNone);
    const TAlign courant = Align();
    // With the other alignments the parent sets the width, so the requested one is ignored; zero
    // means keep the current width.
    if ((courant == alNone || courant == alLeft || courant == alRight) && ALargeur != 0)
        SetWidth(ALargeur);
    SetAutoSize(true);
    AR = BoundsRect();
    if (AFixerAlign) SetAlign(align);
    SetAutoSize(autoSize);
}

void TKtCustomLabel::Click() {
    TCustomLabel::Click();
    if (!FLien.empty() && StyleLien()) OuvrirUrl(FLien);
}

void TKtCustomLabel::ChangeScale(int32_t AM, int32_t AD) {
    TCustomLabel::ChangeScale(AM, AD);
    if (AM != AD) AdjustBounds();
}

void TKtCustomLabel::CMTextChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomLabel::ClassInfo(), AMessage);
    // The design-time test keeps the copied caption from being stored as if it were a chosen hint.
    if (FHintAuto && !EnEtat(csDesigning)) TCustomLabel::SetHint(Caption());
}

// The link styles keep their look over a new font, and the label still fits its caption in
// the new size.
void TKtCustomLabel::CMFontChanged(TMessage& AMessage) {
    if (!StyleLien()) {
        DispatchHerite(TKtCustomLabel::ClassInfo(), AMessage);
        return;
    }
    // The inherited handler is not run for links, so the repaint comes from AppliquerStyle and the
    // new size from AdjustBounds. The real mouse position is passed so that a hovered link keeps
    // its hover look.
    AppliquerStyle(MouseInClient());
    AdjustBounds();
}

void TKtCustomLabel::CMMouseEnter(TMessage& AMessage) {
    DispatchHerite(TKtCustomLabel::ClassInfo(), AMessage);
    if (StyleLien()) AppliquerStyle(true);
}

void TKtCustomLabel::CMMouseLeave(TMessage& AMessage) {
    DispatchHerite(TKtCustomLabel::ClassInfo(), AMessage);
    if (StyleLien()) AppliquerStyle(false);
}

// The caption measured as the label draws it: it fits when it is no wider than the label
// and either no taller or a single line (no taller than a "0").
bool TKtCustomLabel::CaptionTientDansLeLabel() {
    const TRect client = ClientRect();
    // DT_CALCRECT overwrites the rectangle with the text's size and starts from its width, which
    // is where wrapped text breaks; hence a copy of the client area.
    TRect mesure = client;
    DoDrawText(mesure, DT_CALCRECT | DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : 0));
    const bool largeurOk = mesure.Width() <= client.Width();
    const bool hauteurOk = mesure.Height() <= client.Height();
    // Lets a single line pass in a label slightly too low: text 80 by 13 in a label 100 by 10 fits
    // when a "0" is 13 high.
    const bool uneLigne = mesure.Height() <= Canvas()->TextHeight(u"0");
    return largeurOk && (hauteurOk || uneLigne);
}

void TKtCustomLabel::CMHintShow(TMessage& AMessage) {
    auto* info = reinterpret_cast<THintInfo*>(AMessage.LParam);
    // Only this showing loses the hint: the label may be narrowed again later.
    if (info && FHintAuto && Hint() == Caption() && CaptionTientDansLeLabel())
        info->HintStr.clear();
    // Runs after the clearing, so the event sees the final text and can put another in its place
    // before the inherited handling.
    if (info && OnHint) OnHint(*info);
    DispatchHerite(TKtCustomLabel::ClassInfo(), AMessage);
}
