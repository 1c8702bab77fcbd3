/*
 * Draws small shapes on a canvas from integer coordinates: a translucent veil, triangles, block
 * arrows, bullets, check boxes and radio buttons. The shape routines return the rectangle they
 * report as occupied, and most leave their pen and brush settings on the canvas. The check box and
 * radio button instead save the styles first, draw through DessinerFormeRect and restore them at
 * the end. Sizes are often made odd first, so that a tip or a dot has a middle pixel.
 */
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"

#include "platform/vcl/Images.h"

#include <algorithm>
#include <array>

namespace KtDrawFunctions {

namespace {

// 12 becomes 13 and 13 stays 13, so N / 2 is the exact middle offset.
int32_t ImpairHaut(int32_t N) {
    return (N % 2 == 0) ? N + 1 : N;
}

// Needs at least one point, since the first one seeds the box. Right and Bottom are the largest
// coordinates themselves, not one past them.
TRect BoiteDesPoints(std::span<const TPoint> APoints) {
    TRect r{APoints[0].X, APoints[0].Y, APoints[0].X, APoints[0].Y};
    for (const TPoint& p : APoints) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

} // namespace

// Pen width and font are not part of the record; a caller that changes the width must put it back
// itself.
TStylesCanevas SauverStylesCanevas(TCanvas* ACanevas) {
    return {ACanevas->Pen()->Color(), ACanevas->Brush()->Color(), ACanevas->Brush()->Style(),
            ACanevas->Pen()->Style()};
}

void RestaurerStylesCanevas(TCanvas* ACanevas, const TStylesCanevas& AStyles) {
    ACanevas->Pen()->SetColor(AStyles.CouleurStylo);
    ACanevas->Brush()->SetColor(AStyles.CouleurPinceau);
    // The style follows the colour because, in the VCL, giving a colour to a hollow brush makes it
    // solid.
    ACanevas->Brush()->SetStyle(AStyles.StylePinceau);
    ACanevas->Pen()->SetStyle(AStyles.StyleStylo);
}

// Fills an off-screen bitmap of the rectangle's size with the colour, then blends it at one
// constant alpha: 0 leaves the canvas as it was, 255 covers it.
void VoilerRect(TCanvas* ACanevas, uint8_t AAlpha, const TRect& ARect, TColor AFrameColor,
                TColor AColor) {
    const int32_t l = ARect.Right - ARect.Left;
    const int32_t h = ARect.Bottom - ARect.Top;
    // An empty or inverted rectangle gets neither veil nor frame.
    if (l < 1 || h < 1) {
        return;
    }
    TBitmap voile;
    voile.SetPixelFormat(pf32bit);
    voile.SetSize(l, h);
    voile.Canvas()->Brush()->SetColor(AColor);
    voile.Canvas()->Brush()->SetStyle(bsSolid);
    voile.Canvas()->FillRect({0, 0, l, h});
    ACanevas->AlphaBlend({ARect.Left, ARect.Top, ARect.Left + l, ARect.Top + h}, voile.Canvas(),
                         {0, 0, l, h}, AAlpha);
    // Drawn after the blend, so the frame has its full colour. FrameRect paints with the brush,
    // not the pen.
    if (AFrameColor != clNone) {
        ACanevas->Brush()->SetColor(AFrameColor);
        ACanevas->FrameRect(ARect);
    }
}

void VoilerRectRougeOuVert(TCanvas* ACanevas, const TRect& ARect, int32_t AChoix) {
    // Any choice other than 0 gives green. Alpha 80 out of 255 lets about 31% of the colour
    // through.
    VoilerRect(ACanevas, 80, ARect, clNone, AChoix == 0 ? TColor(0x0000FF) : TColor(0x008000));
}

namespace {

// Even sizes go up, except for the corner, which goes down: 8 becomes 9 for directions 0 to 3 and
// 7 for direction 4.
int32_t TailleImpaire(int32_t ATaille, int32_t ADirection) {
    if (ATaille % 2 != 0) {
        return ATaille;
    }
    return ADirection == 4 ? ATaille - 1 : ATaille + 1;
}

} // namespace

// Both colours are applied as given, clNone having no special meaning here, and they stay on the
// canvas afterwards.
TRect DessinerTriangle(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille, int32_t ADirection,
                       TColor ACouleurStylo, TColor ACouleurPinceau) {
    if (ADirection < 0 || ADirection > 4) {
        return {};
    }
    const int32_t n = TailleImpaire(ATaille, ADirection);
    // For size 9 at (0, 0), h is 5, f and g are 5, r and b are 10. Direction 0 then has its tip at
    // (0, 5) and its base from (5, 0) to (5, 10), with sides at 45 degrees.
    const int32_t h = n / 2 + 1;
    const int32_t f = X + h, g = Y + h, r = X + n + 1, b = Y + n + 1;
    // The pen width enlarges only the returned box of directions 3 and 4; it does not move the
    // points.
    const int32_t e = ACanevas->Pen()->Width();
    std::array<TPoint, 3> p{};
    TRect res;
    switch (ADirection) {
    case 0:
        p = {TPoint{f, Y}, TPoint{X, g}, TPoint{f, b}};
        res = {X, Y, f, b};
        break;
    case 1:
        p = {TPoint{X, Y}, TPoint{f, g}, TPoint{X, b}};
        res = {X, Y, f, b};
        break;
    case 2:
        p = {TPoint{X, g}, TPoint{f, Y}, TPoint{r, g}};
        res = {X, Y, r, g};
        break;
    case 3:
        p = {TPoint{X, Y}, TPoint{f, g}, TPoint{r, Y}};
        res = {X, Y, r + e, g + e};
        break;
    default:
        // The right angle is at (X + n, Y + n), with both legs n long.
        p = {TPoint{X, Y + n}, TPoint{X + n, Y + n}, TPoint{X + n, Y}};
        res = {X, Y, X + n + e, Y + n + e};
        break;
    }
    ACanevas->Pen()->SetColor(ACouleurStylo);
    ACanevas->Brush()->SetColor(ACouleurPinceau);
    ACanevas->Brush()->SetStyle(bsSolid);
    ACanevas->Pen()->SetStyle(psSolid);
    ACanevas->Polygon(p);
    return res;
}

// Repeats the geometry of DessinerTriangle without the pen width, so a change to one must be
// carried to the other. Size 8 gives 5 x 10 for direction 0, 10 x 5 for direction 2 and 7 x 7 for
// direction 4.
TSize TailleTriangle(int32_t ATaille, int32_t ADirection) {
    const int32_t n = TailleImpaire(ATaille, ADirection);
    switch (ADirection) {
    case 0:
    case 1:
        return {n / 2 + 1, n + 1};
    case 2:
    case 3:
        return {n + 1, n / 2 + 1};
    case 4:
        return {n, n};
    default:
        return {0, 0};
    }
}

// Measures first, then turns the alignments into a top-left corner. Nothing is clipped: a triangle
// larger than the rectangle overflows it.
TRect DessinerTriangleDansRect(TCanvas* ACanevas, const TRect& ARect, int32_t ATaille,
                               int32_t ADirection, TAlignment AAlignement,
                               TVerticalAlignment AAlignementVertical, TColor ACouleurStylo,
                               TColor ACouleurPinceau) {
    const TSize t = TailleTriangle(ATaille, ADirection);
    int32_t x = ARect.Left;
    if (AAlignement == taRightJustify) {
        x = ARect.Right - t.cx;
    } else if (AAlignement == taCenter) {
        // In a rectangle 20 wide, a triangle 5 wide starts (20 - 5) / 2 = 7 pixels from the left.
        x = ARect.Left + (ARect.Right - ARect.Left - t.cx) / 2;
    }
    int32_t y = ARect.Top;
    if (AAlignementVertical == taAlignBottom) {
        y = ARect.Bottom - t.cy;
    } else if (AAlignementVertical == taVerticalCenter) {
        y = ARect.Top + (ARect.Bottom - ARect.Top - t.cy) / 2;
    }
    // The unrounded size is passed on, because DessinerTriangle applies the same rounding as
    // TailleTriangle.
    return DessinerTriangle(ACanevas, x, y, ATaille, ADirection, ACouleurStylo, ACouleurPinceau);
}

TRect DessinerFleche(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille, int32_t ADirection,
                     TColor ACouleurStylo, TColor ACouleurPinceau) {
    if (ADirection < 0 || ADirection > 3) {
        return {};
    }
    const int32_t n = ImpairHaut(ATaille);
    // Size 12 at (0, 0) gives n = 13, t = 4, c1 = 7, haut = 4 and bas = 10. For direction 0 the
    // tip is at (0, 7), the head spans rows 0 to 14 at column 7, and the shaft runs between rows 4
    // and 10 up to column 13.
    const int32_t m = Y + n / 2, t = n / 3, R = X + n, c = X + n / 2, c1 = c + 1, B = Y + n;
    const int32_t m1 = m + 1, haut = Y + t, bas = B - t + 1, u = X + t, v = R - t + 1;
    std::array<TPoint, 7> p{};
    switch (ADirection) {
    case 0:
        p = {TPoint{X, m1},  TPoint{c1, Y},   TPoint{c1, haut}, TPoint{R, haut},
             TPoint{R, bas}, TPoint{c1, bas}, TPoint{c1, B + 1}};
        break;
    case 1:
        p = {TPoint{X, haut},  TPoint{c, haut}, TPoint{c, Y},  TPoint{R, m1},
             TPoint{c, B + 1}, TPoint{c, bas},  TPoint{X, bas}};
        break;
    case 2:
        p = {TPoint{X, m1}, TPoint{c1, Y}, TPoint{R + 1, m1}, TPoint{v, m1},
             TPoint{v, B},  TPoint{u, B},  TPoint{u, m1}};
        break;
    default:
        p = {TPoint{X, m}, TPoint{u, m},     TPoint{u, Y}, TPoint{v, Y},
             TPoint{v, m}, TPoint{R + 1, m}, TPoint{c1, B}};
        break;
    }
    // clNone keeps the canvas's colour. The brush style is not set here, unlike in
    // DessinerTriangle, so the canvas's own applies.
    if (ACouleurStylo != clNone) {
        ACanevas->Pen()->SetColor(ACouleurStylo);
    }
    if (ACouleurPinceau != clNone) {
        ACanevas->Brush()->SetColor(ACouleurPinceau);
    }
    ACanevas->Pen()->SetStyle(psSolid);
    ACanevas->Polygon(p);
    return BoiteDesPoints(p);
}

TRect DessinerFormeRect(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ALargeur, int32_t AHauteur,
                        TFormeRect AForme, TColor ACouleurStylo, TColor ACouleurPinceau) {
    // GDI leaves out the right and bottom edges, so with a 1-pixel pen the shape covers exactly
    // ALargeur x AHauteur pixels.
    const TRect r{X, Y, X + ALargeur, Y + AHauteur};
    ACanevas->Pen()->SetStyle(psSolid);
    if (ACouleurStylo != clNone) {
        ACanevas->Pen()->SetColor(ACouleurStylo);
    }
    if (ACouleurPinceau != clNone) {
        ACanevas->Brush()->SetColor(ACouleurPinceau);
    }
    if (AForme == frEllipse) {
        ACanevas->Ellipse(r);
    } else {
        ACanevas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
    return r;
}

// Y is the top of the bullet for each type, so centring a thin dash or line on a text row is up to
// the caller.
TRect DessinerPuce(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille, TypeTick AType,
                   TColor ACouleurStylo, TColor ACouleurPinceau) {
    switch (AType) {
    case tkSquare:
        return DessinerFormeRect(ACanevas, X, Y, ATaille, ATaille, frRectangle, ACouleurStylo,
                                 ACouleurPinceau);
    case tkDisc:
        return DessinerFormeRect(ACanevas, X, Y, ATaille, ATaille, frEllipse, ACouleurStylo,
                                 ACouleurPinceau);
    case tkDash:
        // At 2 pixels high, a 1-pixel pen covers both rows, and the brush colour does not show.
        return DessinerFormeRect(ACanevas, X, Y, ATaille, 2, frRectangle, ACouleurStylo,
                                 ACouleurPinceau);
    case tkLine:
        return DessinerFormeRect(ACanevas, X, Y, ATaille, 1, frRectangle, ACouleurStylo,
                                 ACouleurStylo);
    case tkArrow:
        return DessinerFleche(ACanevas, X, Y, ATaille, 1, ACouleurStylo, ACouleurPinceau);
    }
    // Reached only by a value outside the enumeration: nothing is drawn.
    return {0, 0, 0, 0};
}

namespace {

struct TCouleursCadreCoche {
    TColor Stylo;
    TColor Pinceau;
    TColor Marque;
};

// Only picks colours; the drawing is left to the callers. Disabled comes first and hides both
// other flags, then the black frame wins over hovering, which changes the outline alone.
TCouleursCadreCoche DessinerCadreCoche(const TEtatCoche& AEtat) {
    if (!AEtat.Actif) {
        return {0x776E6B, 0xEDEDED, 0x776E6B};
    }
    if (AEtat.CadreNoir) {
        return {0x000000, 0xFFFFFF, 0x000000};
    }
    return {AEtat.Survole ? TColor(0xE47501) : TColor(0x4B4B4B), 0xFFFFFF, 0x4B4B4B};
}

} // namespace

void DessinerCaseACocher(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille,
                         const TEtatCoche& AEtat) {
    const TStylesCanevas styles = SauverStylesCanevas(ACanevas);
    // Kept apart because TStylesCanevas does not hold the pen width. It also sets the thickness of
    // the tick.
    const int32_t largeur = ACanevas->Pen()->Width();
    const TCouleursCadreCoche c = DessinerCadreCoche(AEtat);
    // DessinerFormeRect does not set the brush style, so a hollow brush left by the caller could
    // leave the box unfilled.
    ACanevas->Brush()->SetStyle(bsSolid);
    DessinerFormeRect(ACanevas, X, Y, ATaille, ATaille, frRectangle, c.Stylo, c.Pinceau);
    if (AEtat.Coche) {
        const int32_t w = largeur;
        const int32_t g = w / 2 + 2;
        const int32_t k = std::max(ATaille / 3, w / 2 + 4);
        ACanevas->Pen()->SetWidth(1);
        ACanevas->Pen()->SetColor(c.Marque);
        for (int32_t i = 0; i < 2 * w; ++i) {
            // For size 13 and pen width 1, g is 2 and k is 4: the first line joins (2,6), (4,9)
            // and (11,2), and the second is the same one row lower.
            const std::array<TPoint, 3> p{TPoint{X + g, Y + i + ATaille / 2},
                                          TPoint{X + k, Y + i + ATaille - g - 2 * w},
                                          TPoint{X + ATaille - g, Y + i + g}};
            ACanevas->Polyline(p);
        }
        ACanevas->Pen()->SetWidth(largeur);
    }
    RestaurerStylesCanevas(ACanevas, styles);
}

void DessinerBoutonRadio(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille,
                         const TEtatCoche& AEtat) {
    const TStylesCanevas styles = SauverStylesCanevas(ACanevas);
    // The odd diameter lets the dot sit in the exact centre; an even ATaille therefore draws one
    // pixel larger than asked.
    const int32_t n = ImpairHaut(ATaille);
    const TCouleursCadreCoche c = DessinerCadreCoche(AEtat);
    ACanevas->Brush()->SetStyle(bsSolid);
    DessinerFormeRect(ACanevas, X, Y, n, n, frEllipse, c.Stylo, c.Pinceau);
    if (AEtat.Coche) {
        int32_t marge = n / 4 + 1;
        // For 13 the margin is 4 and the dot 5 wide. For 5 the margin of 2 would leave a single
        // pixel, so the dot takes the whole circle instead.
        if (n - 2 * marge < 2) {
            marge = 0;
        }
        DessinerFormeRect(ACanevas, X + marge, Y + marge, n - 2 * marge, n - 2 * marge, frEllipse,
                          c.Marque, c.Marque);
    }
    RestaurerStylesCanevas(ACanevas, styles);
}

} // namespace KtDrawFunctions
