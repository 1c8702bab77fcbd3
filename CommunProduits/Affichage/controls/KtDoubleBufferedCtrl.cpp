/*
 * Builds a control's picture in FBuffer and paints the window by copying it. Invalidate marks the
 * picture dirty through CM_INVALIDATE; the next Paint lets RecreerBuffer run the descendant's
 * DessinerBuffer, then copies the result to the canvas that WM_PAINT or WM_ERASEBKGND handed over.
 * FFenetre is a second bitmap of the same size that takes hover drawing, so the buffer stays
 * unhovered and PeindreBuffer can drop the hover without a rebuild. Invalidate and Repaint have no
 * effect on the picture until FPret is set, normally by the first WM_PAINT, or while BeginUpdate
 * calls are open. Mouse messages are passed to the hosted control that ControleEn finds under the
 * pointer.
 */
#include "CommunProduits/Affichage/controls/KtDoubleBufferedCtrl.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"

#include <algorithm>
#include <utility>

KT_DEFINIR_CLASSE(TKtDoubleBufferedCtrl, TCustomControl)

namespace {

constexpr int32_t kTailleMaximale = 0xFFFF;
constexpr int32_t kDelaiReaffichageBulle = 200;

} // namespace

TKtDoubleBufferedCtrl::TKtDoubleBufferedCtrl(TComponent* AOwner)
    : TCustomControl(AOwner), FBuffer(std::make_unique<TBitmap>()),
      FFenetre(std::make_unique<TBitmap>()) {
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    FBuffer->SetPixelFormat(pf32bit);
    FFenetre->SetPixelFormat(pf32bit);
    TCanvas* fenetre = FFenetre->Canvas();
    // Drawing on this canvas calls back here: AvantDessinFenetre first puts the picture under it,
    // and ApresDessinFenetre asks for a paint. Both lambdas capture this, so the destructor
    // detaches them.
    fenetre->OnChanging = [this](TObject* S) { AvantDessinFenetre(S); };
    fenetre->OnChange = [this](TObject* S) { ApresDessinFenetre(S); };
    SetBounds(Left(), Top(), 200, 200);
    FPret = false;
    FPremierAffichage = false;
    Invalider();
    // A first measure, so that TailleCar has a value before any rebuild; RecreerBuffer measures
    // again with the control's font.
    FTailleCar = GetCanvas()->TextExtent(u"0");
}

TKtDoubleBufferedCtrl::~TKtDoubleBufferedCtrl() {
    FGraphiques.reset();
    // Cleared before the hosted controls are freed, because both pointers refer to entries of
    // FControles.
    FControleSurvole = nullptr;
    FControleEnfonce = nullptr;
    // The list is emptied before the first Free, so code reached from a Free that walks FControles
    // finds no half-freed entries.
    for (TDrawControl* c : std::exchange(FControles, {}))
        c->Free();
    TCanvas* fenetre = FFenetre->Canvas();
    fenetre->OnChanging = nullptr;
    fenetre->OnChange = nullptr;
}

// --- virtual operations ---------------------------------------------------------------------

void TKtDoubleBufferedCtrl::SetModeImpression(bool AValue) {
    // Invalider marks the picture dirty even when Invalidate does nothing, that is before the
    // control is ready or during an update.
    FModeImpression = AValue;
    Invalider();
    Invalidate();
}

// FGraphiques exists just for the length of RecreerBuffer, so a primitive called at another time
// takes the plain path.
bool TKtDoubleBufferedCtrl::UtiliserGdiPlus() {
    return !EstImpression() && FGraphiques != nullptr;
}

void TKtDoubleBufferedCtrl::ReinitialiserZone() {
    FZone = Bounds(0, 0, Width(), Height());
    GetCanvas()->Font()->Assign(Font());
}

void TKtDoubleBufferedCtrl::MarquerPret() {
    FPret = true;
}

// Sets the flag without asking for a paint; Invalidate is the call that does both.
void TKtDoubleBufferedCtrl::Invalider() {
    FSale = true;
}

void TKtDoubleBufferedCtrl::ApresRedimensionnement() {
    NotifierAffichage(false);
    Invalider();
    Invalidate();
}

void TKtDoubleBufferedCtrl::BeginUpdate() {
    ++FNiveauMiseAJour;
}

// Calls nest: after two BeginUpdate the first EndUpdate goes from 2 to 1 and returns, the second
// reaches 0, fires OnEndUpdate and repaints. The level is already 0 when the event runs, so an
// Invalidate made there takes effect. An EndUpdate without a matching begin is ignored.
void TKtDoubleBufferedCtrl::EndUpdate() {
    if (FNiveauMiseAJour <= 0) return;
    if (--FNiveauMiseAJour > 0) return;
    if (OnEndUpdate) OnEndUpdate();
    Repaint();
}

void TKtDoubleBufferedCtrl::PeindreBuffer() {
    if (!Parent()) return;
    // During a paint the picture goes straight to the canvas being painted.
    if (FCanvasPeinture) {
        CopierBuffer(*FCanvasPeinture);
        return;
    }
    // Outside a paint the window takes the picture at its next one, and what was drawn on
    // the window goes.
    FFenetreModifiee = false;
    // The inherited Invalidate is named on purpose: this class's own would set FSale and force a
    // rebuild where a copy is enough.
    TCustomControl::Invalidate();
}

void TKtDoubleBufferedCtrl::Invalidate() {
    // Moved or sized, the window is repainted from the picture it has: the post-resize timer
    // rebuilds it.
    if (FPlacementEnCours) {
        TCustomControl::Invalidate();
        return;
    }
    // CMInvalidate sets FSale and requests the paint. A call dropped here during an update is made
    // good by the Repaint in EndUpdate.
    if (FPret && !EnMiseAJour()) Perform(CM_INVALIDATE, 0, 0);
}

void TKtDoubleBufferedCtrl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth,
                                      int32_t AHeight) {
    // The former value is kept rather than reset to false, so a SetBounds nested in another leaves
    // the outer one still marked; the catch gives it back on failure too.
    const bool avant = std::exchange(FPlacementEnCours, true);
    try {
        TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    } catch (...) {
        FPlacementEnCours = avant;
        throw;
    }
    FPlacementEnCours = avant;
}

void TKtDoubleBufferedCtrl::Repaint() {
    if (!FPret || EnMiseAJour()) return;
    Invalider();
    // A paint that really happens clears FSale in RecreerBuffer, so the test below then finds
    // nothing left to do.
    if (WidgetAllocated() && Showing()) TCustomControl::Repaint();
    // Not painted now (hidden): the picture is rebuilt all the same.
    if (FSale) Paint();
}

// --- interfaces -------------------------------------------------------------------------------

bool TKtDoubleBufferedCtrl::EstMetafile() const {
    return FCanvasExterne && FCanvasExterne->InheritsFrom(TMetafileCanvas::ClassInfo());
}

TCanvas* TKtDoubleBufferedCtrl::GetCanvas() const {
    return FCanvasExterne ? FCanvasExterne : FBuffer->Canvas();
}

int32_t TKtDoubleBufferedCtrl::DpiCanvas(int32_t ALongueur) const {
    // An external canvas that is not a metafile, such as another control's buffer, is scaled like
    // the screen.
    if (EstMetafile())
        return KtControlsUtils::MulDiv96(ALongueur, FCanvasExterne->Font()->PixelsPerInch());
    return KtControlsUtils::DpiEcran(ALongueur);
}

void TKtDoubleBufferedCtrl::AssurerPret() {
    if (!EstMetafile() && !FPret) MarquerPret();
}

TDrawControl* TKtDoubleBufferedCtrl::ControleEn(int32_t X, int32_t Y, bool AMemeInactif) {
    for (TDrawControl* c : FControles)
        if (c->GetVisible() && (AMemeInactif || c->GetEnabled()) && c->ContientPoint({X, Y}))
            return c;
    return nullptr;
}

// The outline takes the width and style of the current pen; just its colour is replaced.
void TKtDoubleBufferedCtrl::DessinerCadre(const TRect& ARect, TColor ACouleur) {
    TCanvas* c = GetCanvas();
    const TColor stylo = c->Pen()->Color();
    const TColor pinceau = c->Brush()->Color();
    const TBrushStyle style = c->Brush()->Style();
    c->Pen()->SetColor(ACouleur);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(ARect);
    c->Pen()->SetColor(stylo);
    c->Brush()->SetColor(pinceau);
    // The style goes back last: in the VCL, setting a brush's colour turns a clear brush solid.
    c->Brush()->SetStyle(style);
}

void TKtDoubleBufferedCtrl::SetCanvasExterne(TCanvas* ACanvas) {
    FCanvasExterne = ACanvas;
    Invalider();
}

// --- primitives -------------------------------------------------------------------------------

void TKtDoubleBufferedCtrl::PreparerStyloGdi() {
    TPen* stylo = GetCanvas()->Pen();
    // GDI draws a dashed or dotted pen wider than one pixel as a solid line. The width is not put
    // back afterwards.
    if (stylo->Style() != psSolid && stylo->Width() > 1) stylo->SetWidth(1);
}

void TKtDoubleBufferedCtrl::PreparerPinceauAlpha(uint8_t AAlpha) {
    if (AAlpha != 0) GetCanvas()->Brush()->SetStyle(bsFDiagonal);
}

void TKtDoubleBufferedCtrl::RestaurerPinceauAlpha(uint8_t AAlpha) {
    // Both paths give the brush back solid, so that the hatch does not reach the fills
    // drawn after the shape.
    if (AAlpha != 0) GetCanvas()->Brush()->SetStyle(bsSolid);
}

void TKtDoubleBufferedCtrl::MoveTo(int32_t X, int32_t Y) {
    if (!UtiliserGdiPlus()) GetCanvas()->MoveTo(X, Y);
    // Kept on both paths because GDI+ has no current position: LineTo takes its starting point
    // from here.
    FPositionCrayon = {X, Y};
}

void TKtDoubleBufferedCtrl::LineTo(int32_t X, int32_t Y) {
    TCanvas* c = GetCanvas();
    if (!UtiliserGdiPlus()) {
        PreparerStyloGdi();
        c->LineTo(X, Y);
    } else {
        KtGdiPlus::TracerLigneGdiPlus(*FGraphiques, c, FPositionCrayon, {X, Y});
    }
    FPositionCrayon = {X, Y};
}

void TKtDoubleBufferedCtrl::Ellipse(const TRect& ARect, uint8_t AAlpha, int32_t AHachure) {
    TCanvas* c = GetCanvas();
    PreparerPinceauAlpha(AAlpha);
    if (!UtiliserGdiPlus()) {
        c->Ellipse(ARect);
        // The plain path leaves the brush solid even with an alpha of 0, so a caller that wants a
        // clear brush sets it again before the next shape.
        c->Brush()->SetStyle(bsSolid);
        return;
    }
    // A clear brush skips the fill and a clear pen the outline. With a nonzero alpha the hatch has
    // already replaced the clear style, so the fill runs.
    if (c->Brush()->Style() != bsClear)
        KtGdiPlus::RemplirEllipseGdiPlus(*FGraphiques, c, ARect, AAlpha, AHachure);
    if (c->Pen()->Style() != psClear) KtGdiPlus::TracerEllipseGdiPlus(*FGraphiques, c, ARect);
    RestaurerPinceauAlpha(AAlpha);
}

// The plain path reads the two points and the GDI+ path the two angles, so a caller must make both
// describe the same sector, or the printed shape differs from the one on screen.
void TKtDoubleBufferedCtrl::Pie(const TRect& ARect, const TPoint& AP1, const TPoint& AP2,
                                double AAngleDebut, double AAngleBalayage, uint8_t AAlpha,
                                int32_t AHachure) {
    TCanvas* c = GetCanvas();
    PreparerPinceauAlpha(AAlpha);
    if (!UtiliserGdiPlus()) {
        c->Pie(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, AP1.X, AP1.Y, AP2.X, AP2.Y);
        c->Brush()->SetStyle(bsSolid);
        return;
    }
    const auto debut = float(AAngleDebut);
    const auto balayage = float(AAngleBalayage);
    if (c->Brush()->Style() != bsClear)
        KtGdiPlus::RemplirSecteurGdiPlus(*FGraphiques, c, ARect, debut, balayage, AAlpha, AHachure);
    if (c->Pen()->Style() != psClear)
        KtGdiPlus::TracerSecteurGdiPlus(*FGraphiques, c, ARect, debut, balayage);
    RestaurerPinceauAlpha(AAlpha);
}

// As for Pie, the points and the angles must agree. There is no fill, so the brush is left alone.
void TKtDoubleBufferedCtrl::Arc(const TRect& ARect, const TPoint& AP1, const TPoint& AP2,
                                double AAngleDebut, double AAngleBalayage) {
    TCanvas* c = GetCanvas();
    if (!UtiliserGdiPlus()) {
        PreparerStyloGdi();
        c->Arc(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, AP1.X, AP1.Y, AP2.X, AP2.Y);
        return;
    }
    KtGdiPlus::TracerArcGdiPlus(*FGraphiques, c, ARect, float(AAngleDebut), float(AAngleBalayage));
}

void TKtDoubleBufferedCtrl::Polygon(std::span<const TPoint> APoints, uint8_t AAlpha,
                                    int32_t AHachure) {
    // An empty span stops here, as the last index and front() below need at least one point.
    if (APoints.empty()) return;
    TCanvas* c = GetCanvas();
    PreparerPinceauAlpha(AAlpha);
    if (!UtiliserGdiPlus()) {
        c->Polygon(APoints);
        c->Brush()->SetStyle(bsSolid);
    } else {
        // The GDI+ helpers take the index of the last point, not the count: 3 for four points.
        const auto dernier = int32_t(APoints.size()) - 1;
        if (c->Brush()->Style() != bsClear)
            KtGdiPlus::RemplirPolygoneGdiPlus(*FGraphiques, c, APoints, dernier, AAlpha, AHachure);
        if (c->Pen()->Style() != psClear)
            KtGdiPlus::TracerLignesGdiPlus(*FGraphiques, c, APoints, dernier);
        RestaurerPinceauAlpha(AAlpha);
    }
    // A LineTo that follows on the GDI+ path starts from the first vertex.
    FPositionCrayon = APoints.front();
}

// --- hosting ----------------------------------------------------------------------------------

void TKtDoubleBufferedCtrl::AjouterControle(TDrawControl* AControle) {
    // Null and repeated controls are ignored; a control listed twice would be freed twice by the
    // destructor. New ones go to the end, so where two overlap ControleEn finds the one added
    // earlier.
    if (AControle && std::find(FControles.begin(), FControles.end(), AControle) == FControles.end())
        FControles.push_back(AControle);
}

TCanvas* TKtDoubleBufferedCtrl::CanvasFenetre() {
    return FFenetre->Canvas();
}

void TKtDoubleBufferedCtrl::AvantDessinFenetre(TObject*) {
    // The CopyRect below draws on this same canvas and so can raise these events again;
    // FCopieFenetre stops that recursion. Once FFenetreModifiee is set, later drawings add to what
    // is there.
    if (FCopieFenetre || FFenetreModifiee) return;
    // The first drawing on the window since the picture was painted starts from that picture.
    FCopieFenetre = true;
    FFenetre->Canvas()->CopyRect(FZone, FBuffer->Canvas(), FZone);
    FCopieFenetre = false;
    FFenetreModifiee = true;
}

void TKtDoubleBufferedCtrl::ApresDessinFenetre(TObject*) {
    if (FCopieFenetre) return;
    FFenetreModifiee = true;
    // The inherited call leaves FSale alone, so the next Paint copies FFenetre without rebuilding
    // the picture.
    TCustomControl::Invalidate();
}

void TKtDoubleBufferedCtrl::CopierBuffer(TCanvas& ACible) {
    ACible.CopyRect(FZone, FBuffer->Canvas(), FZone);
}

void TKtDoubleBufferedCtrl::DonnerOrigine(const TPoint& AOrigine) {
    for (TDrawControl* c : FControles)
        c->SetOrigine(AOrigine);
}

// --- the picture ------------------------------------------------------------------------------

void TKtDoubleBufferedCtrl::RecreerBuffer(int32_t AWidth, int32_t AHeight) {
    // A client origin needs a window with a parent; without one, or in print, the hosted controls
    // get (0, 0).
    const bool sansOrigine = EstImpression() || !WidgetAllocated() || !Parent();
    const TPoint origine = sansOrigine ? TPoint{} : ClientOrigin();
    for (TDrawControl* c : FControles) {
        c->SetOrigine(origine);
        // DessinerBuffer must show again each hosted control it needs; one it leaves out stays
        // hidden and out of reach of the mouse.
        c->SetVisible(false);
    }
    // A width of -5 becomes 0 and 70000 becomes 65535. The bitmaps below are at least 1 by 1,
    // while FZone keeps the 0.
    AWidth = std::clamp(AWidth, 0, kTailleMaximale);
    AHeight = std::clamp(AHeight, 0, kTailleMaximale);
    if (!EstMetafile()) {
        FBuffer->SetSize(std::max(AWidth, 1), std::max(AHeight, 1));
        // Sized here, never while something draws on it: a resize releases its painter.
        FFenetre->SetSize(FBuffer->Width(), FBuffer->Height());
    }
    FZone = Bounds(0, 0, AWidth, AHeight);
    // Cleared before the drawing, so that a change marked during DessinerBuffer or
    // OnRecreateBuffer stays marked and is rebuilt at the next paint.
    FSale = false;
    // The new picture replaces whatever was drawn on the window.
    FFenetreModifiee = false;

    TCanvas* c = GetCanvas();
    FFenetre->Canvas()->Font()->Assign(Font());
    c->Font()->Assign(Font());
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(FZone);
    FTailleCar = c->TextExtent(u"0");
    FGraphiques = KtGdiPlus::CreerGraphiquesGdiPlus(c);
    try {
        DessinerBuffer(AWidth, AHeight);
        if (OnRecreateBuffer) OnRecreateBuffer(this);
        // Comes after DessinerBuffer and OnRecreateBuffer, which can still change which controls
        // are visible. Skipped in print.
        if (!EstImpression())
            for (TDrawControl* d : FControles)
                if (d->GetVisible()) d->SetSurvol(false, FTailleCar);
    } catch (...) {
        // Left in place, it would keep UtiliserGdiPlus true after the rebuild and send later
        // primitives to it.
        FGraphiques.reset();
        throw;
    }
    FGraphiques.reset();
}

void TKtDoubleBufferedCtrl::Paint() {
    // The erasing of this same paint copied the picture already: unless it changed since,
    // once is enough.
    const bool dejaCopie = FCanvasPeinture && FCanvasPeinture == FCanvasEfface && !FSale;
    FCanvasEfface = nullptr;
    // A rebuild also clears FFenetreModifiee, so the new picture wins over earlier hover drawing
    // in the test below.
    if (FSale) RecreerBuffer(Width(), Height());
    // What was drawn on the window since the picture was painted stays on it.
    if (FCanvasPeinture && FFenetreModifiee) {
        FCanvasPeinture->CopyRect(FZone, FFenetre->Canvas(), FZone);
        return;
    }
    if (!dejaCopie) PeindreBuffer();
}

// --- window procedure -------------------------------------------------------------------------

void TKtDoubleBufferedCtrl::WndProc(TMessage& AMessage) {
    // Erasing, painting and CM_INVALIDATE are handled here in place of the inherited procedure;
    // the messages in the second switch come after it, once the base class has done its part.
    switch (AMessage.Msg) {
    case WM_ERASEBKGND:
        if (FPret && FBuffer->Width() > 0 && FBuffer->Height() > 0) {
            // No erasing: the picture covers the window.
            FCanvasPeinture = reinterpret_cast<TCanvas*>(AMessage.WParam);
            PeindreBuffer();
            // Tells Paint that this canvas already has the picture, so it is not copied twice in
            // one paint.
            FCanvasEfface = FCanvasPeinture;
            FCanvasPeinture = nullptr;
            AMessage.Result = 1;
            return;
        }
        break;
    case WM_PAINT:
        WMPaint(AMessage);
        return;
    case CM_INVALIDATE:
        CMInvalidate(AMessage);
        return;
    default:
        break;
    }
    TCustomControl::WndProc(AMessage);
    switch (AMessage.Msg) {
    case WM_SIZE:
        WMSize(AMessage);
        break;
    case WM_TIMER:
        WMTimer(AMessage);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(AMessage);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(AMessage);
        break;
    case CM_HINTSHOW:
        CMHintShow(AMessage);
        break;
    default:
        break;
    }
}

void TKtDoubleBufferedCtrl::WMPaint(TMessage& AMessage) {
    // The first paint makes the control ready; until then Invalidate, Repaint and the resize timer
    // do nothing.
    if (FTimerRedim == 0 && !FPret) MarquerPret();
    FCanvasPeinture = reinterpret_cast<TCanvas*>(AMessage.WParam);
    try {
        // The inherited handling leads to Paint, which finds its target in FCanvasPeinture. The
        // pointer holds good for this message alone, hence the reset on both ways out.
        TCustomControl::WndProc(AMessage);
    } catch (...) {
        FCanvasPeinture = nullptr;
        FCanvasEfface = nullptr;
        throw;
    }
    FCanvasPeinture = nullptr;
    FCanvasEfface = nullptr;
    // Runs once in the control's life: OnEndUpdate fires after the first paint even if no update
    // was ever opened.
    if (!FPremierAffichage) {
        if (OnEndUpdate) OnEndUpdate();
        FPremierAffichage = true;
        NotifierAffichage(true);
    }
    AMessage.Result = 0;
}

void TKtDoubleBufferedCtrl::CMInvalidate(TMessage& AMessage) {
    FSale = true;
    // A WParam of 1 marks the picture dirty without requesting a paint.
    if (FPret && Visible() && !EnMiseAJour() && AMessage.WParam != 1) TCustomControl::Invalidate();
}

void TKtDoubleBufferedCtrl::WMSize(TMessage&) {
    if (EnEtat(csDesigning)) {
        // In the designer the picture is rebuilt without waiting for the timer. The flag is lifted
        // for this call, or Invalidate would take its move-or-size branch and keep the old
        // picture.
        const bool avant = std::exchange(FPlacementEnCours, false);
        Invalidate();
        FPlacementEnCours = avant;
        return;
    }
    if (!FPret) return;
    // Each new size restarts the delay: sizes at 0, 60 and 120 ms give one rebuild, at about 220
    // ms.
    ArreterMinuterieRedim();
    FTimerRedim = SetTimer(Handle(), kTimerRedim, kDelaiRedim);
}

void TKtDoubleBufferedCtrl::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam != kTimerRedim) return;
    // A window timer repeats until it is killed, so it is stopped before the rebuild is asked for.
    ArreterMinuterieRedim();
    ApresRedimensionnement();
}

void TKtDoubleBufferedCtrl::ArreterMinuterieRedim() {
    if (FTimerRedim == 0) return;
    FTimerRedim = 0;
    // In the VCL, reading Handle creates a missing window; the test avoids creating one just to
    // kill a timer.
    if (HandleAllocated()) KillTimer(Handle(), kTimerRedim);
}

void TKtDoubleBufferedCtrl::CMVisibleChanged(TMessage& AMessage) {
    if (AMessage.WParam != 0) ArreterMinuterieRedim();
}

void TKtDoubleBufferedCtrl::CMMouseLeave(TMessage&) {
    if (FControleSurvole) FControleSurvole->MouseLeave();
    // Drops what the hovered control drew on the window canvas.
    PeindreBuffer();
    FControleSurvole = nullptr;
    RelacherControleEnfonce();
}

void TKtDoubleBufferedCtrl::CMHintShow(TMessage& AMessage) {
    auto* infos = reinterpret_cast<THintInfo*>(AMessage.LParam);
    if (FControles.empty() || !infos) return;
    // With hosted controls present, the hint comes from the one under the pointer; an empty place
    // or a disabled control gives none.
    infos->HintStr.clear();
    infos->ReshowTimeout = kDelaiReaffichageBulle;
    const TPoint p = infos->CursorPos;
    if (TDrawControl* c = ControleEn(p.X, p.Y, false)) infos->HintStr = c->GetHintEn(p.X, p.Y);
}

// --- mouse ------------------------------------------------------------------------------------

void TKtDoubleBufferedCtrl::RelacherControleEnfonce() {
    if (!FControleEnfonce) return;
    // The pointer is cleared before MouseUp, so a call that comes back here finds nothing pressed
    // and the release is sent once. The control receives (0, 0), not the real position.
    TDrawControl* c = std::exchange(FControleEnfonce, nullptr);
    c->MouseUp(TShiftState{}, 0, 0);
    PeindreBuffer();
}

void TKtDoubleBufferedCtrl::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX,
                                      int32_t AY) {
    TCustomControl::MouseDown(AButton, AShift, AX, AY);
    // Any button ends a press still open, before a new one can begin.
    RelacherControleEnfonce();
    // The window may have moved since the last rebuild recorded its origin.
    DonnerOrigine(ClientOrigin());
    if (AButton != mbLeft) return;
    FControleEnfonce = ControleEn(AX, AY, false);
    // A passive picture never becomes the pressed control.
    if (FControleEnfonce && !FControleEnfonce->EstCliquable()) FControleEnfonce = nullptr;
    if (FControleEnfonce) FControleEnfonce->MouseDown(AShift, AX, AY);
}

void TKtDoubleBufferedCtrl::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
    TCustomControl::MouseMove(AShift, AX, AY);
    TDrawControl* c = ControleEn(AX, AY, false);
    // Leaving a control for an empty place ends its hover too.
    if (c != FControleSurvole) {
        if (FControleSurvole) FControleSurvole->MouseLeave();
        // Must come before the new control's SetSurvol: it discards what was drawn on the window
        // canvas, so called later it would wipe the new hover as well.
        PeindreBuffer();
        FControleSurvole = c;
        if (c) {
            c->MouseEnter();
            c->SetSurvol(true, FTailleCar);
        }
    }
    if (!c) {
        SetCursor(FCurseurDefaut);
        return;
    }
    c->MouseMove(AShift, AX, AY);
    SetCursor(c->GetCurseur(AX, AY, FCurseurDefaut));
}

void TKtDoubleBufferedCtrl::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX,
                                    int32_t AY) {
    TCustomControl::MouseUp(AButton, AShift, AX, AY);
    try {
        // Click goes to the enabled control under the pointer at this moment, before the pressed
        // one is released. If it throws, the press is still ended and the exception passed on.
        if (AButton == mbLeft)
            if (TDrawControl* c = ControleEn(AX, AY, false)) c->Click();
    } catch (...) {
        RelacherControleEnfonce();
        throw;
    }
    RelacherControleEnfonce();
}
