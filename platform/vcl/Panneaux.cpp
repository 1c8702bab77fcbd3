/*
 * Draws and lays out the containers (panel, group box, scroll box) and the purely graphic bevel
 * and shape. Setters return early when nothing changes; otherwise they store the value and ask for
 * a repaint, and those that alter a container's inset also have the children or the non-client
 * border laid out again. Painting comes later and works from the stored fields alone. In the
 * panel, the inset that AdjustClientRect gives the children repeats the thickness that Paint
 * draws, so the two have to change together. Frame3D is the shared edge routine, and it shrinks
 * the caller's rectangle so that successive frames nest.
 */
#include "platform/vcl/Panneaux.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "platform/vcl/Themes.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TCustomPanel, TCustomControl)
KT_DEFINIR_CLASSE(TPanel, TCustomPanel)
KT_DEFINIR_CLASSE(TCustomGroupBox, TCustomControl)
KT_DEFINIR_CLASSE(TGroupBox, TCustomGroupBox)
KT_DEFINIR_CLASSE(TBevel, TGraphicControl)
KT_DEFINIR_CLASSE(TShape, TGraphicControl)
KT_DEFINIR_CLASSE(TScrollBox, TScrollingWinControl)

KT_DEFINIR_MESSAGES(TCustomPanel, KT_MESSAGE(CM_TEXTCHANGED, CMTextChanged))
KT_DEFINIR_MESSAGES(TCustomGroupBox, KT_MESSAGE(CM_TEXTCHANGED, CMTextChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged))
KT_DEFINIR_MESSAGES(TScrollBox, KT_MESSAGE(WM_NCPAINT, WMNCPaint))

void Frame3D(TCanvas& ACanvas, TRect& ARect, TColor ATopColor, TColor ABottomColor,
             int32_t AWidth) {
    // ARect is both input and result: it comes back smaller by AWidth on each side. With a width
    // of 1, 0,0,10,10 becomes 1,1,9,9, ready for the next inner frame. A width of 0 draws nothing
    // and leaves it as it was.
    ACanvas.Pen()->SetWidth(1);
    // Lines end one pixel short, as GDI's LineTo: the corners belong to the top colour.
    ARect.Bottom -= 1;
    ARect.Right -= 1;
    for (int32_t i = 0; i < AWidth; ++i) {
        ACanvas.Pen()->SetColor(ATopColor);
        ACanvas.MoveTo(ARect.Left, ARect.Bottom);
        ACanvas.LineTo(ARect.Left, ARect.Top);
        ACanvas.LineTo(ARect.Right, ARect.Top);
        ACanvas.Pen()->SetColor(ABottomColor);
        ACanvas.LineTo(ARect.Right, ARect.Bottom);
        // The end pixel of a line is left out, so the target is Left - 1 for the pixel at Left to
        // be painted.
        ACanvas.LineTo(ARect.Left - 1, ARect.Bottom);
        ARect.Left += 1;
        ARect.Top += 1;
        ARect.Right -= 1;
        ARect.Bottom -= 1;
    }
    // Undoes the initial one-pixel reduction, so that the caller again gets a rectangle whose
    // right and bottom edges are exclusive.
    ARect.Bottom += 1;
    ARect.Right += 1;
}

namespace {

// The colours of a bevel cut: top-left, bottom-right.
void CouleursBiseau(TBevelCut ACoupe, TColor& AHaut, TColor& ABas) {
    // Every cut other than bvLowered gets the raised colours, bvNone included, so callers test for
    // bvNone before they draw.
    AHaut = ACoupe == bvLowered ? clBtnShadow : clBtnHighlight;
    ABas = ACoupe == bvLowered ? clBtnHighlight : clBtnShadow;
}

uint32_t FormatAlignement(TAlignment AHorizontal, TVerticalAlignment AVertical) {
    // Left and top need no flag, since DT_LEFT and DT_TOP are zero. DT_SINGLELINE has to stay:
    // DT_VCENTER and DT_BOTTOM only count for single-line text. DT_NOPREFIX shows an ampersand as
    // it is.
    uint32_t format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (AHorizontal == taCenter) format |= DT_CENTER;
    if (AHorizontal == taRightJustify) format |= DT_RIGHT;
    if (AVertical == taVerticalCenter) format |= DT_VCENTER;
    if (AVertical == taAlignBottom) format |= DT_BOTTOM;
    return format;
}

} // namespace

// --- panel ------------------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // This assigns the whole set, so an inherited flag that is not listed here is lost.
    ControlStyle = {csAcceptsControls, csCaptureMouse,    csClickEvents,  csSetCaption,
                    csOpaque,          csDoubleClicks,    csReplicatable, csPannable,
                    csGestures,        csParentBackground};
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

// For the properties that enter into AdjustClientRect: the children must be placed again as well
// as the panel repainted. Properties that only affect the caption call Invalidate alone.
void TCustomPanel::Changer() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment AValue) {
    if (AValue == FAlignment) return;
    FAlignment = AValue;
    Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment AValue) {
    if (AValue == FVerticalAlignment) return;
    FVerticalAlignment = AValue;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut AValue) {
    if (AValue == FBevelInner) return;
    FBevelInner = AValue;
    Changer();
}

void TCustomPanel::SetBevelOuter(TBevelCut AValue) {
    if (AValue == FBevelOuter) return;
    FBevelOuter = AValue;
    Changer();
}

void TCustomPanel::SetBevelWidth(TBevelWidth AValue) {
    // The clamp comes before the comparison, so that asking for 0 on a panel already at 1 counts
    // as no change.
    AValue = std::max<TBevelWidth>(AValue, 1);
    if (AValue == FBevelWidth) return;
    FBevelWidth = AValue;
    Changer();
}

void TCustomPanel::SetBorderStyle(TBorderStyle AValue) {
    if (AValue == FBorderStyle) return;
    FBorderStyle = AValue;
    Changer();
}

void TCustomPanel::SetShowCaption(bool AValue) {
    if (AValue == FShowCaption) return;
    FShowCaption = AValue;
    Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& ARect) {
    TCustomControl::AdjustClientRect(ARect);
    // Adds up what Paint draws on each side. A single border with both bevels at width 2 gives 1 +
    // 2 + 2 = 5, so 0,0,185,41 becomes 5,5,180,36.
    int32_t retrait = 0;
    if (FBorderStyle == bsSingle) retrait += 1;
    if (FBevelOuter != bvNone) retrait += FBevelWidth;
    if (FBevelInner != bvNone) retrait += FBevelWidth;
    ARect.Left += retrait;
    ARect.Top += retrait;
    ARect.Right -= retrait;
    ARect.Bottom -= retrait;
}

void TCustomPanel::EraseBackground(TCanvas& ACanvas) {
    // The object is named so that it lives until the method returns and spans the inherited call;
    // an unnamed temporary would be destroyed at the end of this line.
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCustomControl::EraseBackground(ACanvas);
}

void TCustomPanel::Paint() {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCanvas& c = *Canvas();
    // One rectangle goes through all the steps, from the outside in: border, outer bevel, inner
    // bevel. Each Frame3D shrinks it, and the caption is aligned in what is left, so the order of
    // the calls sets the nesting.
    TRect r = ClientRect();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    if (!ParentBackground()) c.FillRect(r);
    if (FBorderStyle == bsSingle) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    TColor haut = clNone, bas = clNone;
    if (FBevelOuter != bvNone) {
        CouleursBiseau(FBevelOuter, haut, bas);
        Frame3D(c, r, haut, bas, FBevelWidth);
    }
    if (FBevelInner != bvNone) {
        CouleursBiseau(FBevelInner, haut, bas);
        Frame3D(c, r, haut, bas, FBevelWidth);
    }
    if (FShowCaption && !Caption().empty()) DessinerCaption(r);
}

void TCustomPanel::DessinerCaption(TRect& ARect) {
    TCanvas& c = *Canvas();
    // The font is set before the grey of a disabled panel, which is applied to the canvas's font;
    // setting it afterwards would undo the grey.
    c.SetFont(Font());
    c.Brush()->SetStyle(bsClear);
    c.SetBkMode(TRANSPARENT);
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    DrawText(c, std::u16string_view(Caption()), ARect,
             FormatAlignement(FAlignment, FVerticalAlignment));
}

void TCustomPanel::CMTextChanged(TMessage&) {
    Invalidate();
}

// --- group box ----------------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents,      csSetCaption,
                    csDoubleClicks,    csReplicatable, csParentBackground, csGestures};
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
}

void TCustomGroupBox::AdjustClientRect(TRect& ARect) {
    TCustomControl::AdjustClientRect(ARect);
    // The caption's height is always kept, so that the children do not move with it.
    ARect.Top += Canvas()->TextHeight(u"0");
    ARect.Left += 1;
    ARect.Top += 1;
    ARect.Right -= 1;
    ARect.Bottom -= 1;
}

TRect TCustomGroupBox::RectangleCaption() {
    // An empty rectangle is how Paint learns that there is no caption to draw. Otherwise the
    // control's font is selected first, because the measure depends on it. A 40 by 13 text gives
    // 8,0,48,13.
    if (Caption().empty()) return {};
    TCanvas& c = *Canvas();
    c.SetFont(Font());
    const TSize taille = c.TextExtent(Caption());
    return Bounds(8, 0, taille.cx, taille.cy);
}

void TCustomGroupBox::EraseBackground(TCanvas& ACanvas) {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCustomControl::EraseBackground(ACanvas);
}

void TCustomGroupBox::Paint() {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCanvas& c = *Canvas();
    c.SetFont(Font());
    // Measured on a fixed character, not on the caption, so the frame keeps its place when the
    // caption is changed or emptied.
    const int32_t hauteurTexte = c.TextHeight(u"0");
    if (!ParentBackground()) {
        c.Brush()->SetColor(Color());
        c.Brush()->SetStyle(bsSolid);
        c.FillRect(ClientRect());
    }
    // The etched frame from the middle of the caption line down.
    TRect cadre{0, hauteurTexte / 2, Width(), Height()};
    // Rectangle also fills with the current brush; a clear one keeps the background inside the
    // frame.
    c.Brush()->SetStyle(bsClear);
    // The highlight lies one pixel right of and below the shadow. For 185 by 105 and a text height
    // of 13, they are 1,7,185,105 and 0,6,184,104. The shadow is drawn second and wins where they
    // cross.
    c.Pen()->SetColor(clBtnHighlight);
    c.Rectangle(cadre.Left + 1, cadre.Top + 1, cadre.Right, cadre.Bottom);
    c.Pen()->SetColor(clBtnShadow);
    c.Rectangle(cadre.Left, cadre.Top, cadre.Right - 1, cadre.Bottom - 1);
    const TRect texte = RectangleCaption();
    if (texte.IsEmpty()) return;
    // The fill cuts the gap in the frame line behind the caption, with a pixel to spare on each
    // side, so it has to come after the frame and before the text. A caption from 8 to 48 clears 7
    // to 49.
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    TRect fond = texte;
    fond.Left -= 1;
    fond.Right += 1;
    c.FillRect(fond);
    c.SetBkMode(TRANSPARENT);
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    TRect place = texte;
    DrawText(c, std::u16string_view(Caption()), place, DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
}

void TCustomGroupBox::CMTextChanged(TMessage&) {
    Invalidate();
}

void TCustomGroupBox::CMFontChanged(TMessage& AMessage) {
    // The inherited handling runs first. The children are then placed again, because the top inset
    // in AdjustClientRect depends on the height of the text.
    DispatchHerite(TCustomGroupBox::ClassInfo(), AMessage);
    Realign();
}

// --- bevel --------------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    ControlStyle.Inclure(csReplicatable);
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape AValue) {
    if (AValue == FShape) return;
    FShape = AValue;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle AValue) {
    if (AValue == FStyle) return;
    FStyle = AValue;
    Invalidate();
}

void TBevel::Paint() {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCanvas& c = *Canvas();
    if (FShape == bsSpacer) return;
    // The first colour goes to the top and left edges of a box, or to the upper or left line of a
    // pair; the second goes to the opposite side.
    TColor couleur1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor couleur2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    c.Pen()->SetWidth(1);
    const int32_t l = Width(), h = Height();
    // The end point is not painted, so passing the full width or height stops on the last pixel: 0
    // to 50 covers 0 to 49.
    auto ligne = [&c](TColor ACouleur, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
        c.Pen()->SetColor(ACouleur);
        c.MoveTo(X1, Y1);
        c.LineTo(X2, Y2);
    };
    switch (FShape) {
    case bsBox: {
        TRect r{0, 0, l, h};
        Frame3D(c, r, couleur1, couleur2, 1);
        break;
    }
    case bsFrame: {
        // Two boxes one pixel apart make the etched look.
        TRect r{0, 0, l - 1, h - 1};
        Frame3D(c, r, couleur1, couleur1, 1);
        // Frame3D has shrunk r, so it is set afresh. In a 50 by 50 bevel the first box covers
        // pixels 0 to 48 and the second 1 to 49.
        r = TRect{1, 1, l, h};
        Frame3D(c, r, couleur2, couleur2, 1);
        break;
    }
    case bsTopLine:
        ligne(couleur1, 0, 0, l, 0);
        ligne(couleur2, 0, 1, l, 1);
        break;
    case bsBottomLine:
        // The pair takes the last two rows: 48 and 49 for a height of 50.
        ligne(couleur1, 0, h - 2, l, h - 2);
        ligne(couleur2, 0, h - 1, l, h - 1);
        break;
    case bsLeftLine:
        ligne(couleur1, 0, 0, 0, h);
        ligne(couleur2, 1, 0, 1, h);
        break;
    case bsRightLine:
        ligne(couleur1, l - 2, 0, l - 2, h);
        ligne(couleur2, l - 1, 0, l - 1, h);
        break;
    case bsSpacer:
        break;
    }
}

// --- shape --------------------------------------------------------------------------------------

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    ControlStyle.Inclure(csReplicatable);
    SetBounds(0, 0, 65, 65);
    // Changing the pen or brush directly repaints the shape through these callbacks. They capture
    // a bare this, which relies on the shape owning both objects.
    FPen->OnChange = [this](TObject* ASender) { StyleChanged(ASender); };
    FBrush->OnChange = [this](TObject* ASender) { StyleChanged(ASender); };
}

TShape::~TShape() = default;

void TShape::StyleChanged(TObject*) {
    Invalidate();
}

void TShape::SetShape(TShapeType AValue) {
    if (AValue == FShape) return;
    FShape = AValue;
    Invalidate();
}

void TShape::SetPen(TPen* AValue) {
    // The contents are assigned and the pointer is not kept as the shape's pen, so FPen and its
    // OnChange stay in place. There is no Invalidate here: the repaint depends on that callback.
    FPen->Assign(AValue);
}

void TShape::SetBrush(TBrush* AValue) {
    FBrush->Assign(AValue);
}

TRect TShape::RectangleFigure() {
    // Insets the figure by half the pen, since a thick outline spreads to both sides of its path.
    // At 65 by 65 with a pen of 5, the result is 2,2,63,63, whose stroke reaches pixels 0 to 64.
    const int32_t epaisseur = FPen->Width();
    int32_t x = epaisseur / 2;
    int32_t y = x;
    int32_t l = Width() - epaisseur + 1;
    int32_t h = Height() - epaisseur + 1;
    // A zero-width pen still draws one pixel. Without this the formula would give 66 for a side of
    // 65; with it, the result equals that of a width of 1.
    if (epaisseur == 0) {
        --l;
        --h;
    }
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        // The largest centred square: 100 by 40 with a pen of 1 gives 30,0,70,40. The offsets are
        // worked out before l and h are overwritten.
        const int32_t s = std::min(l, h);
        x += (l - s) / 2;
        y += (h - s) / 2;
        l = h = s;
    }
    return Bounds(x, y, l, h);
}

void TShape::Paint() {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCanvas& c = *Canvas();
    c.SetPen(FPen.get());
    c.SetBrush(FBrush.get());
    const TRect r = RectangleFigure();
    switch (FShape) {
    case stRectangle:
    case stSquare:
        c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        break;
    case stRoundRect:
    case stRoundSquare:
        c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, r.Width() / 4, r.Height() / 4);
        break;
    case stEllipse:
    case stCircle:
        c.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
        break;
    }
}

// --- scroll box
// -----------------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                    csDoubleClicks,    csPannable,     csGestures};
    SetBounds(0, 0, 185, 41);
    AppliquerBordure();
}

void TScrollBox::AppliquerBordure() {
    // The scroll bars own their part of the inset: only the border's two pixels change.
    TRect inset = BordureNonCliente();
    const int32_t ancien = FBorderStyle == bsSingle ? 0 : 2;
    const int32_t nouveau = FBorderStyle == bsSingle ? 2 : 0;
    inset.Left += nouveau - ancien;
    inset.Top += nouveau - ancien;
    inset.Right += nouveau - ancien;
    inset.Bottom += nouveau - ancien;
    SetBordureNonCliente(inset);
}

void TScrollBox::SetBorderStyle(TBorderStyle AValue) {
    // Reduced to the two known styles before the comparison, so that AppliquerBordure is called
    // only when the border really appears or disappears.
    AValue = AValue == bsSingle ? bsSingle : bsNone;
    if (AValue == FBorderStyle) return;
    FBorderStyle = AValue;
    AppliquerBordure();
    Perform(CM_BORDERCHANGED, 0, 0);
}

bool TScrollBox::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    // The inherited handling has priority. A false result means that the box did not use the
    // wheel, either because the option is off or because the bar for this direction is hidden.
    if (TScrollingWinControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
    if (!UseWheelForScrolling) return false;
    TControlScrollBar* barre = AShift.Contient(ssShift) ? HorzScrollBar() : VertScrollBar();
    if (!barre->IsScrollBarVisible()) return false;
    // The sign is reversed because a positive delta means scrolling up. Two notches down, -240,
    // give -2, so an increment of 8 moves the position forward by 16.
    barre->SetPosition(barre->Position() - AWheelDelta / WHEEL_DELTA * barre->Increment());
    return true;
}

void TScrollBox::WMNCPaint(TMessage& AMessage) {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    DispatchHerite(TScrollBox::ClassInfo(), AMessage);
    // WParam is expected to hold a TCanvas pointer here, not the region handle of the Windows
    // message. When it is null, only the inherited handling takes place.
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas || FBorderStyle != bsSingle) return;
    // The frame runs round the whole control, outside the client area. The two nested one-pixel
    // frames fill exactly the two pixels that AppliquerBordure reserves, so both must change
    // together.
    TRect r{0, 0, Width(), Height()};
    Frame3D(*canevas, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(*canevas, r, cl3DDkShadow, cl3DLight, 1);
}
