/*
 * Draws a progress dial and estimates the seconds left from the average pace so far.
 * SetProgression stores the values and decides whether the step is worth a repaint; DessinerBuffer
 * later turns them into an angle, a ring of segments and a text. The static methods hold the
 * arithmetic and depend on their arguments alone. A new run needs Reinitialiser first, because the
 * last painted position otherwise stays at the end of the previous one.
 */
#include "CommunProduits/Affichage/controls/KtHourglass.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KT_CHAINE_RESSOURCE(RS_KtHourglassRestant, u"%ds restante(s)");

KT_DEFINIR_CLASSE(THourglass, TKtDoubleBufferedCtrl)

namespace {

constexpr TColor kGrisDisque = 0xEDEDED;
constexpr TColor kGrisSegment = 0xC5C5C5;
constexpr TColor kGrisContour = 0x949494;

TRect Reduit(const TRect& R, int32_t D) {
    return {R.Left + D, R.Top + D, R.Right - D, R.Bottom - D};
}

// The point of the ellipse of R at an angle (degrees, clockwise from the x axis): the radial
// points of the plain drawing path.
TPoint PointSurEllipse(const TRect& R, double AAngle) {
    // Canvas y grows downwards, so a growing angle turns clockwise and 270 is the top: in a square
    // from 0 to 100 it gives (50, 0).
    const double a = AAngle * std::numbers::pi / 180;
    const double cx = (R.Left + R.Right) / 2.0;
    const double cy = (R.Top + R.Bottom) / 2.0;
    return {static_cast<int32_t>(std::lround(cx + std::cos(a) * R.Width() / 2.0)),
            static_cast<int32_t>(std::lround(cy + std::sin(a) * R.Height() / 2.0))};
}

} // namespace

THourglass::THourglass(TComponent* AOwner)
    : TKtDoubleBufferedCtrl(AOwner), Maintenant(plateforme::MaintenantLocal) {
    Font()->SetSize(7);
    Font()->SetStyle({fsBold});
    Font()->SetColor(KtJeuxCouleurs::GrisNeutres[8]);
}

void THourglass::SetProgression(TDateTime AStartTime, double AMin, double AMax, double APosition) {
    FDebut = AStartTime;
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    AssurerPret();
    if (!(FMax > FMin) || !Visible()) return;
    // Over a range of 0 to 900 with 100 last painted, the position must pass 110. The last painted
    // position moves only on a repaint, so small steps add up; the stored values are current even
    // when nothing is repainted here.
    if ((APosition - FDernierePosition) / (FMax - FMin) > 1.0 / 90) {
        FDernierePosition = APosition;
        Repaint();
    }
}

double THourglass::AngleRempli(double AMin, double AMax, double APosition) {
    if (!(AMax > AMin)) return 0;
    // Position 25 in 0 to 100 gives 25 * 360 / 100 = 90 degrees.
    const double t = (APosition - AMin) * 360 / (AMax - AMin);
    // A position outside the range (or not a number) must not run the segments' loop
    // beyond one turn.
    if (std::isnan(t)) return 0;
    return std::clamp(t, 0.0, 360.0);
}

int32_t THourglass::NombreSegments(double AAngle) {
    int32_t n = 0;
    // Follows the drawing loop in DessinerBuffer and must change with it: 90 degrees gives starts
    // 0 to 80, so 9 segments, and 91 gives a tenth.
    for (int32_t a = 0; a < AAngle; a += 10)
        ++n;
    return n;
}

bool THourglass::SecondesRestantes(TDateTime ADebut, TDateTime AMaintenant, double AMin,
                                   double AMax, double APosition, int32_t& ASecondes) {
    // At the start of the range nothing has been measured yet: the estimate would divide
    // by zero.
    if (!(AMax > AMin) || !(APosition > AMin)) return false;
    // A clock set back would give a negative elapsed time; it counts as zero.
    const double ecoule = std::max(0.0, plateforme::SecondesEntre(ADebut, AMaintenant));
    // If 30 seconds brought the position to 25 in 0 to 100, the rest needs 75 * 30 / 25 = 90
    // seconds, shown as 91.
    const double restant = (AMax - APosition) * ecoule / (APosition - AMin);
    if (std::isnan(restant)) return false;
    // One below the largest integer, so that adding one after the clamp cannot overflow.
    constexpr double kMax = std::numeric_limits<int32_t>::max() - 1;
    ASecondes = static_cast<int32_t>(std::clamp(restant, 0.0, kMax)) + 1;
    return true;
}

void THourglass::DessinerBuffer(int32_t, int32_t AHeight) {
    TCanvas* c = GetCanvas();
    const int32_t h = AHeight;
    // The dial is a square on the control's height; the width is not used.
    TRect R{0, 0, h, h};
    DessinerCadre(R, KtJeuxCouleurs::CouleurTrait());
    R = Reduit(R, 4);

    // Without a clear pen each disc and segment would get an outline.
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(kGrisDisque);
    Ellipse(R, 0, kHachurePleine);
    if (!(FMax > FMin)) return;

    const double angle = AngleRempli(FMin, FMax, FPosition);
    c->Brush()->SetColor(kGrisSegment);
    for (int32_t a = 0; a < angle; a += 10) {
        // Each segment covers 8 of its 10 degrees, leaving a gap of 2; the first starts at 270,
        // the top.
        const double depart = 270 + a;
        // The plain path turns counter-clockwise from its first radial point to the second.
        Pie(R, PointSurEllipse(R, depart + 8), PointSurEllipse(R, depart), depart, 8, 0,
            kHachurePleine);
    }
    // The segments are drawn as full wedges, and this disc in the background grey covers their
    // centre, leaving a ring. For a height of 70, R runs from 4 to 66 and the disc from 14 to 56.
    const TRect interieur = Reduit(R, h / 7);
    c->Brush()->SetColor(kGrisDisque);
    Ellipse(interieur, 0, kHachurePleine);

    const int32_t hauteurCar = TailleCar().cy;
    TRect G = Reduit(R, h / 3);
    // Moves the glyph's square, its size unchanged, so that its top lies one text line below the
    // inner disc's top.
    const int32_t decalage = interieur.Top + hauteurCar - G.Top;
    G.Top += decalage;
    G.Bottom += decalage;
    TypeInfoChar glyphe;
    glyphe.CreateBasic(C_icon_ormel_permanence, clWhite, efsNormal, rGrand);
    glyphe.DetourageForce = true;
    glyphe.DetourageColor = kGrisContour;
    KtDrawTessFont::DessinerGlyphe(*c, G, glyphe, taCenter, taVerticalCenter, clNone);

    int32_t secondes = 0;
    // Calling an empty std::function throws, so a cleared Maintenant falls back to the local
    // clock. Without an estimate the dial stays without text.
    if (!SecondesRestantes(FDebut, Maintenant ? Maintenant() : plateforme::MaintenantLocal(), FMin,
                           FMax, FPosition, secondes))
        return;
    TRect bande{R.Left, G.Bottom, R.Right, G.Bottom + hauteurCar + hauteurCar / 2};
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsClear);
    DrawText(*c, Format(RS_KtHourglassRestant, {secondes}), bande,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
