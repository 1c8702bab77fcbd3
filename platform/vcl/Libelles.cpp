/*
 * Measures, sizes and paints a text label through one routine, DoDrawText, which either computes
 * the text's rectangle (DT_CALCRECT) or draws it. Setters that alter the measured size go through
 * AdjustBounds and then repaint, while purely visual ones only repaint. AdjustBounds waits until
 * loading is over, and Loaded then applies the size. The focus control is not owned: a free
 * notification keeps the pointer valid, and the accelerator message moves the focus there.
 */
#include "platform/vcl/Libelles.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "platform/vcl/Themes.h"

namespace {

// The system's flag; our DrawText has no path ellipsis and draws such a label unshortened.
constexpr uint32_t DT_PATH_ELLIPSIS = 0x4000;

uint32_t DrapeauEllipse(TEllipsisPosition APosition) {
    switch (APosition) {
    case epPathEllipsis:
        return DT_PATH_ELLIPSIS;
    case epEndEllipsis:
        return DT_END_ELLIPSIS;
    case epWordEllipsis:
        return DT_WORD_ELLIPSIS;
    default:
        return 0;
    }
}

} // namespace

KT_DEFINIR_CLASSE(TCustomLabel, TGraphicControl)
KT_DEFINIR_CLASSE(TLabel, TCustomLabel)
KT_DEFINIR_MESSAGES(TCustomLabel, KT_MESSAGE(CM_TEXTCHANGED, CMTextChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_DIALOGCHAR, CMDialogChar))

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Transparency has no field of its own: csOpaque in ControlStyle is the state that
    // Transparent() reads.
    ControlStyle.Inclure(csOpaque);
    ControlStyle.Inclure(csReplicatable);
    SetBounds(0, 0, 65, 17);
    // Set directly rather than through SetAutoSize, so nothing is measured during construction and
    // the 65 x 17 size stands until something calls AdjustBounds.
    FAutoSize = true;
}

TCustomLabel::~TCustomLabel() {
    // Withdraws the registration made in SetFocusControl, so the focus control does not later
    // notify a destroyed label.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
}

// Overriding this changes both what is measured and what is painted, but CMDialogChar still looks
// for the accelerator in Caption().
String TCustomLabel::GetLabelText() {
    return Caption();
}

void TCustomLabel::SetAlignment(TAlignment AValue) {
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout AValue) {
    if (FLayout == AValue) return;
    FLayout = AValue;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool AValue) {
    if (FWordWrap == AValue) return;
    FWordWrap = AValue;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition AValue) {
    if (FEllipsisPosition == AValue) return;
    FEllipsisPosition = AValue;
    // Any change, even back to epNone, turns automatic sizing off and keeps the current bounds. If
    // AutoSize is turned on again, DoDrawText ignores the ellipsis.
    FAutoSize = false;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool AValue) {
    if (FShowAccelChar == AValue) return;
    FShowAccelChar = AValue;
    // The measured width depends on this option: "&File" takes four characters when the prefix is
    // interpreted, five when the "&" is shown.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool AValue) {
    if (Transparent() == AValue) return;
    if (AValue)
        ControlStyle.Exclure(csOpaque);
    else
        ControlStyle.Inclure(csOpaque);
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* AValue) {
    if (FFocusControl == AValue) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = AValue;
    if (AValue) AValue->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation AOperation) {
    TGraphicControl::Notification(AComponent, AOperation);
    // Drops the pointer when the focus control is destroyed first; CMDialogChar and the destructor
    // both rely on it being null or alive.
    if (AOperation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAutoSize(bool AValue) {
    if (AutoSize() == AValue) return;
    FAutoSize = AValue;
    AdjustBounds();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::DoDrawText(TRect& ARect, uint32_t AFlags) {
    String texte = GetLabelText();
    // An empty caption (or a lone "&") still measures one line.
    if ((AFlags & DT_CALCRECT) != 0 &&
        (texte.empty() || (FShowAccelChar && texte.size() == 1 && texte[0] == u'&')))
        texte += u' ';
    // Without this flag DrawText would swallow the "&" and underline the character after it.
    if (!FShowAccelChar) AFlags |= DT_NOPREFIX;
    TCanvas* canevas = Canvas();
    canevas->SetFont(Font());
    if (FEllipsisPosition != epNone && !AutoSize()) {
        AFlags &= ~(DT_EXPANDTABS | DT_CALCRECT);
        AFlags |= DrapeauEllipse(FEllipsisPosition);
    }
    TStyleServices* style = StyleServices();
    // A custom style that governs the font has its own disabled colour, so such a label skips the
    // engraved double drawing below.
    const bool couleurStyle =
        style->Enabled() && !style->IsSystemStyle() && StyleElements.Contient(seFont);
    if ((AFlags & DT_CALCRECT) == 0 && couleurStyle) {
        canevas->Font()->SetColor(
            style->GetStyleFontColor(Enabled() ? sfWindowTextNormal : sfWindowTextDisabled));
        DrawText(*canevas, texte, ARect, AFlags);
    } else if ((AFlags & DT_CALCRECT) == 0 && !Enabled()) {
        // The system's engraved look: the highlight one pixel lower right, then the shadow.
        ARect.Offset(1, 1);
        canevas->Font()->SetColor(clBtnHighlight);
        DrawText(*canevas, texte, ARect, AFlags);
        // Moves back so that the shadow covers the highlight at the true position and the caller's
        // rectangle ends unshifted.
        ARect.Offset(-1, -1);
        canevas->Font()->SetColor(clBtnShadow);
        DrawText(*canevas, texte, ARect, AFlags);
    } else
        DrawText(*canevas, texte, ARect, AFlags);
}

void TCustomLabel::Paint() {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCanvas* canevas = Canvas();
    if (!Transparent()) {
        canevas->Brush()->SetColor(Color());
        canevas->Brush()->SetStyle(bsSolid);
        canevas->FillRect(ClientRect());
    }
    // Set after the fill, which needs a solid brush; a clear one keeps the text from painting a
    // background behind its characters.
    canevas->Brush()->SetStyle(bsClear);
    TRect rect = ClientRect();
    const uint32_t format = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) |
                            AlignementTexte::DrapeauDrawText(FAlignment);
    // The measured bottom serves as the text height. With a height of 40 and text 16 high, bottom
    // layout shifts by 24 and centred layout by 12.
    if (FLayout != tlTop) {
        TRect calcul = rect;
        DoDrawText(calcul, format | DT_CALCRECT);
        if (FLayout == tlBottom)
            rect.Offset(0, Height() - calcul.Bottom);
        else
            rect.Offset(0, (Height() - calcul.Bottom) / 2);
    }
    DoDrawText(rect, format);
}

void TCustomLabel::AdjustBounds() {
    if (EnEtat(csReading) || EnEtat(csLoading) || !AutoSize()) return;
    TRect rect = ClientRect();
    // With word wrap, the present client width is the limit at which lines break, so the height
    // follows from it.
    DoDrawText(rect, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
    int32_t x = Left();
    // Left moves by the width lost or gained: at Left 100 and Width 65, text 40 wide gives x =
    // 125, and the right edge stays at 165.
    if (FAlignment == taRightJustify) x += Width() - rect.Right;
    SetBounds(x, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::CMTextChanged(TMessage&) {
    // Repaints explicitly because AdjustBounds may change nothing, as when AutoSize is off or the
    // new text measures the same.
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TCustomLabel::ClassInfo(), AMessage);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& AMessage) {
    if (FFocusControl != nullptr && Enabled() && FShowAccelChar &&
        IsAccel(static_cast<uint16_t>(AMessage.WParam), Caption()) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        // A nonzero result marks the character as handled; in every other case the message goes on
        // to the inherited handler.
        AMessage.Result = 1;
        return;
    }
    DispatchHerite(TCustomLabel::ClassInfo(), AMessage);
}
