/*
 * Gives windowless controls their shared behaviour: placing, colouring, hovering, pressing and
 * repainting on canvases lent by a host. A repaint goes from Redessiner through DessinerZoneClient
 * to SetSurvol, which updates the hover flag and then calls DessinerFond and the kind's own
 * Dessiner. GetCanvas picks the canvas from the flags in Etats, so these must be right before
 * anything is drawn. A click runs through MouseDown and then Click, which calls OnClick and ends
 * in MouseUp, with Appuye linking the steps.
 */
#include "CommunProduits/Affichage/controls/KtDrawControls.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/vcl/Canevas.h"

#include <cmath>

KT_DEFINIR_CLASSE(TDrawControl, TObjetInterfacable, IActionCmd)
KT_DEFINIR_CLASSE(TAbstractAutoCloseListBox, TObject)

TDrawControl::TDrawControl(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol,
                           bool AModeSurvol, TCursor ACurseur)
    : TObjetInterfacable(false), Canvas(ACanvas), CanvasSurvol(ACanvasSurvol), Hote(AHote),
      Colors(TCtrlColors::CreateOne(clNone, 0)), Curseur(ACurseur) {
    if (AModeSurvol) Etats.Inclure(edcModeSurvol);
    MesurerCaractere();
}

TDrawControl::~TDrawControl() = default;

// Initialiser is virtual and would not reach the derived kind from the constructor, hence the call
// at this later point.
void TDrawControl::AfterConstruction() {
    TObjetInterfacable::AfterConstruction();
    Initialiser();
}

void TDrawControl::BeforeDestruction() {
    // The listener is told first, while the fields that Finaliser may release are still there.
    if (OnDestruction) OnDestruction(this);
    TObjetInterfacable::BeforeDestruction();
    Finaliser();
}

void TDrawControl::MesurerCaractere() {
    // Left as it was when the host gave no canvas at all.
    if (TCanvas* c = Canvas ? Canvas : CanvasSurvol) TailleCar = c->TextExtent(u"0");
}

// Clears the hover flag along with the press, so the next repaint of an ordinary control goes to
// Canvas.
void TDrawControl::ReinitialiserAppui() {
    Appuye = false;
    PointAppui = {-1, -1};
    Etats.Exclure(edcSurvol);
}

// --- virtual operations ---------------------------------------------------------------------

TCursor TDrawControl::GetCurseurActif() {
    return Curseur;
}

TColor TDrawControl::CouleurFondCourante() {
    TCanvas* c = GetCanvas();
    if (!c || c->Brush()->Style() == bsClear) return clNone;
    return c->Brush()->Color();
}

void TDrawControl::DessinerFond() {
    // A background of 0 means no fill here, not a black one.
    if (Colors.FBackgroundColor == 0) return;
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Brush()->SetColor(Colors.FBackgroundColor);
    c->FillRect(GetRect());
}

void TDrawControl::DessinerZoneClient() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Brush()->SetColor(Colors.FClientColor == clNone ? KtJeuxCouleurs::CouleurFondPanneau()
                                                       : Colors.FClientColor);
    c->FillRect(GetRect());
}

int32_t TDrawControl::GetLargeur() {
    return Largeur != 0 ? Largeur : LargeurSouhaitee();
}

TRect TDrawControl::GetRect() {
    return Bounds(Position.X, Position.Y, GetLargeur(), GetHauteur());
}

void TDrawControl::SetPosition(const TPoint& P) {
    // A refusal leaves position and colour untouched.
    if (OnPeutDeplacer && !OnPeutDeplacer(this)) return;
    Position = P;
    // The control takes the background of the place where it now stands.
    if (!CouleurClientForcee) Colors.FClientColor = CouleurFondCourante();
    // Repaints only a control that is neither hovered nor in hover mode.
    if (Etats.EstVide()) Redessiner();
}

void TDrawControl::SetCaption(const String& S) {
    if (S == Caption) return;
    Caption = S;
    CalculerTailles();
    Redessiner();
}

void TDrawControl::SetEnabled(bool B) {
    Enabled = B;
    Redessiner();
}

void TDrawControl::SetVisible(bool B) {
    // Hover is dropped when showing as well as when hiding. Nothing is repainted here; the caller
    // does that.
    Etats.Exclure(edcSurvol);
    Visible = B;
    if (!B) MouseLeave();
}

void TDrawControl::SetBounds(const TRect& R) {
    // Sizes come first because SetPosition may repaint, and that repaint must use the new
    // rectangle.
    SetLargeur(R.Width());
    SetHauteur(R.Height());
    SetPosition(R.TopLeft());
}

void TDrawControl::Redessiner() {
    if (!Visible || (OnPeutDessiner && !OnPeutDessiner(this))) return;
    DessinerZoneClient();
    // The hover state passed is that of edcModeSurvol: an ordinary control returns to its
    // unhovered look, a hover-mode one keeps its hovered look.
    if (Visible) SetSurvol(Etats.Contient(edcModeSurvol), TailleCar);
    if (OnApresDessin) OnApresDessin(this);
}

void TDrawControl::MouseDown(TShiftState, int32_t X, int32_t Y) {
    if (!Enabled) {
        ReinitialiserAppui();
        return;
    }
    Appuye = true;
    PointAppui = {X, Y};
    Redessiner();
}

void TDrawControl::MouseMove(TShiftState, int32_t, int32_t) {
    Etats.Inclure(edcSurvol);
}

bool TDrawControl::MouseUp(TShiftState, int32_t, int32_t) {
    // Without a press nothing is repainted, so a second call after Click is harmless.
    if (!Appuye) return false;
    ReinitialiserAppui();
    Redessiner();
    return true;
}

void TDrawControl::MouseLeave() {
    Etats.Exclure(edcSurvol);
}

bool TDrawControl::AjusterPoint(int32_t& X, int32_t& Y) {
    return ContientPoint({X, Y});
}

String TDrawControl::GetHintEn(int32_t, int32_t) {
    return HintSiTronque(Hint, Caption, RectTexte);
}

TCursor TDrawControl::GetCurseur(int32_t, int32_t, TCursor ADefaut) {
    return Enabled ? GetCurseurActif() : ADefaut;
}

void TDrawControl::Click() {
    if (!Enabled || !Appuye) return;
    // The press is reset even when the handler raises; the error then reaches the host.
    try {
        if (OnClick) OnClick(this);
    } catch (...) {
        MouseUp(TShiftState{ssLeft}, PointAppui.X, PointAppui.Y);
        throw;
    }
    // The coordinates are passed by value, so they survive the reset of PointAppui inside MouseUp.
    MouseUp(TShiftState{ssLeft}, PointAppui.X, PointAppui.Y);
}

// --- IActionCmd -------------------------------------------------------------------------------

void TDrawControl::Enfoncer() {
    // Kept apart from Appuye: a press shown by the command framework does not let Click run the
    // handler.
    AppuiVisuel = true;
    SetSurvol(true, TailleCar);
}

void TDrawControl::Relacher() {
    AppuiVisuel = false;
    SetSurvol(false, TailleCar);
}

// --- the host's side --------------------------------------------------------------------------

void TDrawControl::SetCanvas(TCanvas* ACanvas, TCanvas* ACanvasSurvol) {
    Canvas = ACanvas;
    CanvasSurvol = ACanvasSurvol;
    MesurerCaractere();
}

void TDrawControl::SetCouleurs(const TCtrlColors& AColors) {
    Colors = AColors;
    // A client colour given here stops SetPosition from replacing it with the colour found at the
    // new place.
    CouleurClientForcee = Colors.FClientColor != clNone;
}

void TDrawControl::SetSurvol(bool ASurvol, const TSize& ATailleCar) {
    // Stored even for a hidden control, so the measure is current when it is shown again.
    TailleCar = ATailleCar;
    if (!GetVisible()) return;
    if (ASurvol)
        Etats.Inclure(edcSurvol);
    else
        Etats.Exclure(edcSurvol);
    // Emptied so that a Dessiner that skips the caption leaves no stale rectangle for the hint.
    RectTexte = TRect();
    DessinerFond();
    Dessiner();
}

bool TDrawControl::ContientPoint(const TPoint& P) {
    return Visible && GetRect().Contains(P);
}

TCanvas* TDrawControl::GetCanvas() {
    return Etats.Contient(edcSurvol) || Etats.Contient(edcModeSurvol) ? CanvasSurvol : Canvas;
}

int32_t TDrawControl::AppliquerZoom(int32_t V) {
    if (!OnZoom) return V;
    // Truncates toward zero: a zoom of 1.25 on 11 gives 13.75, hence 13.
    return int32_t(std::trunc(OnZoom(this) * V));
}

int32_t TDrawControl::LargeurSouhaitee() {
    if (LargeurFixe > 0) return AppliquerZoom(KtControlsUtils::AjusterSelonPolice(LargeurFixe));
    return LargeurCalculee();
}

TColor TDrawControl::CouleurPolice(bool AEnabled) {
    return Colors.FFontColor != clNone ? Colors.FFontColor : KtJeuxCouleurs::CouleurTexte(AEnabled);
}

void TDrawControl::PreparerCanvas() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    // The font is set before the colours, since the explicit colours below must win over those it
    // brings. With a client colour but no font colour, the text takes a colour that contrasts with
    // the client colour.
    if (OnPolice)
        OnPolice(this);
    else
        KtJeuxCouleurs::InitialiserPoliceDefaut(c->Font());
    if (Colors.FFontColor != clNone) c->Font()->SetColor(Colors.FFontColor);
    if (Colors.FClientColor != clNone) {
        c->Brush()->SetColor(Colors.FClientColor);
        if (Colors.FFontColor == clNone)
            c->Font()->SetColor(CouleurTexteContrastee(Colors.FClientColor));
    }
    if (Colors.FBorderColor != clNone) c->Pen()->SetColor(Colors.FBorderColor);
    if (c->Font()->Size() != TaillePoliceConnue) {
        // Recorded before measuring, so a CalculerTailles that came back here would not loop. The
        // initial 0 makes the first call measure.
        TaillePoliceConnue = c->Font()->Size();
        CalculerTailles();
    }
}

TPoint TDrawControl::PointBasGauche() {
    const TPoint p = PositionDansHote();
    return {p.X, p.Y + GetHauteur()};
}

TRect TDrawControl::RectDansHote() {
    const TPoint p = PositionDansHote();
    return Bounds(p.X, p.Y, GetLargeur(), GetHauteur());
}

String TDrawControl::HintSiTronque(const String& AHint, const String& ATexte, const TRect& AR) {
    // Called first because some kinds set their caption's font style in it, and the width below
    // must be measured in that style.
    CalculerTailles();
    if (!AHint.empty()) return AHint;
    TCanvas* c = GetCanvas();
    if (c && c->TextWidth(ATexte) > AR.Width()) return ATexte;
    return String();
}
