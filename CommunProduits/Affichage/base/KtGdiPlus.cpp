/*
 * Draws smooth shapes on a canvas: ellipses, sectors, lines, polygons, rounded rectangles,
 * capsules, check marks, switches, labels, and a shape holding a short text. The functions turn
 * the canvas's pen and brush, or colours they are given, into a smooth pen and brush, build a path
 * and hand both to the canvas to fill or stroke. Many take a TGraphiquesGdiPlus, whose
 * DecalagePixels is the pixel offset passed on with the path. The device context is usually saved
 * by a local guard, while pen, brush and font objects are put back by hand where that is done.
 * DessinerFormeAvecTexte chains its steps: font, text, placement, then drawing.
 */
#include "CommunProduits/Affichage/base/KtGdiPlus.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Couleurs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace KtGdiPlus {

namespace {

// Saves the device context and restores it when the drawing ends.
class TGardeDC {
public:
    // Keeps the level SaveDC returned, so that the destructor goes back to that very state on each
    // way out, early returns included. A copy would restore the same level twice, hence the
    // deleted copy operations.
    explicit TGardeDC(TCanvas* ACanevas) : FCanevas(ACanevas), FNiveau(ACanevas->SaveDC()) {}
    ~TGardeDC() { FCanevas->RestoreDC(FNiveau); }
    TGardeDC(const TGardeDC&) = delete;
    TGardeDC& operator=(const TGardeDC&) = delete;

private:
    TCanvas* FCanevas;
    int32_t FNiveau;
};

TRectF Boite(const TRect& R) {
    return {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)};
}
TRectF Boite(double X, double Y, double W, double H) {
    return {X, Y, X + W, Y + H};
}

// An alpha of 0 stands for opaque, so callers pass 0 for a plain drawing: 0 gives 255, while 128
// stays 128. A wholly transparent fill cannot be asked for this way.
uint8_t AlphaReel(uint8_t AAlpha) {
    return AAlpha == 0 ? 255 : AAlpha;
}

TPinceauLisse PinceauUni(TColor AColor, uint8_t AAlpha) {
    TPinceauLisse p;
    // ColorToRGB turns a system colour into its actual RGB value, which the smooth brush needs.
    p.Couleur = static_cast<TColor>(ColorToRGB(AColor));
    p.Alpha = AlphaReel(AAlpha);
    return p;
}

TStyloLisse StyloUni(TColor AColor, double ALargeur) {
    TStyloLisse s;
    s.Couleur = static_cast<TColor>(ColorToRGB(AColor));
    s.Largeur = ALargeur;
    return s;
}

// Moves each side inwards by D: {0, 0, 10, 10} by 2 gives {2, 2, 8, 8}. Nothing stops the sides
// from crossing when D exceeds half the size.
TRect Reduit(const TRect& R, int32_t D) {
    return {R.Left + D, R.Top + D, R.Right - D, R.Bottom - D};
}

void AjouterPoints(TCheminLisse& AChemin, TPointsGdiPlus APoints, int32_t ADernier, bool AFerme) {
    std::vector<TPointF> p;
    // ADernier is the index of the last point, not a count: 2 takes three points. It is capped by
    // the points really given, and a negative value takes none, which leaves the path empty for
    // the callers to test with Vide.
    const int32_t n = std::min<int32_t>(ADernier + 1, static_cast<int32_t>(APoints.size()));
    for (int32_t i = 0; i < n; ++i) {
        p.push_back({double(APoints[i].X), double(APoints[i].Y)});
    }
    if (p.empty()) {
        return;
    }
    if (AFerme) {
        AChemin.AjouterPolygone(p);
    } else {
        AChemin.AjouterLignes(p);
    }
}

// D is the diameter of the corner circles, not their radius. The arcs run clockwise from the left
// side, and the straight sides come from joining one arc to the next. The right and bottom arcs
// stop one pixel short: for a width of 100 and D at 10, the right-hand boxes span 89 to 99.
TCheminLisse CheminArrondi(const TRect& R, int32_t D) {
    TCheminLisse c;
    c.Arc(Boite(R.Left, R.Top, D, D), 180, 90);
    c.Arc(Boite(R.Right - D - 1, R.Top, D, D), 270, 90);
    c.Arc(Boite(R.Right - D - 1, R.Bottom - D - 1, D, D), 0, 90);
    c.Arc(Boite(R.Left, R.Bottom - D - 1, D, D), 90, 90);
    c.Fermer();
    return c;
}

TCheminLisse CheminCapsule(const TRect& R) {
    // The height is the diameter of both ends, so the rectangle should be at least as wide as it
    // is high; at equal sides the two half circles make a full one. The left end goes from top to
    // bottom, the right one from bottom to top, and both turn the same way.
    const double d = R.Bottom - R.Top;
    TCheminLisse c;
    c.Arc(Boite(R.Left, R.Top, d, d), -90, -180);
    c.Arc(Boite(R.Right - d, R.Top, d, d), 90, -180);
    c.Fermer();
    return c;
}

} // namespace

std::unique_ptr<TGraphiquesGdiPlus> CreerGraphiquesGdiPlus(TCanvas* ACanevas) {
    return std::make_unique<TGraphiquesGdiPlus>(ACanevas);
}

uint32_t CouleurGdiPlus(TColor AColor, uint8_t AAlpha) {
    return plateforme::CouleurArgb(AColor, AlphaReel(AAlpha));
}

TStyloLisse StyloGdiPlus(const TPen* APen) {
    TStyloLisse s = StyloUni(APen->Color(), APen->Width());
    switch (APen->Style()) {
    case psDash:
    case psDot:
    case psDashDot:
    case psDashDotDot:
    case psUserStyle:
        s.Style = APen->Style();
        break;
    // Any other style becomes solid, psClear included, so a caller that must respect an invisible
    // pen has to test it first, as RectangleGdiPlus and DessinerCapsuleGdiPlus do.
    default:
        s.Style = psSolid;
        break;
    }
    return s;
}

TPinceauLisse PinceauGdiPlus(TCanvas* ACanevas, int32_t AHachure, uint8_t AAlpha) {
    TPinceauLisse p = PinceauUni(ACanevas->Brush()->Color(), AAlpha);
    // A hatched brush takes its lines from the pen's colour and its background from the brush's,
    // both with the same alpha; a plain one uses the brush's colour alone.
    if (AHachure != HachurePleine) {
        p.Hachure = AHachure;
        p.Couleur = static_cast<TColor>(ColorToRGB(ACanevas->Pen()->Color()));
        p.CouleurFond = static_cast<TColor>(ColorToRGB(ACanevas->Brush()->Color()));
        p.AlphaFond = AlphaReel(AAlpha);
    }
    return p;
}

// A stroke is centred on its path, so the path is moved in by half the pen, rounded up, to keep
// the stroke within the rectangle: widths 1 and 2 move it by 1, width 3 by 2.
TRect RectGdiPlusInterieur(TCanvas* ACanevas, const TRect& ARect) {
    return Reduit(ARect, (ACanevas->Pen()->Width() + 1) / 2);
}

void RemplirEllipseGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                           uint8_t AAlpha, int32_t AHachure) {
    // A clear brush means no fill at all, and the test comes before the device context is saved.
    // The fill then covers the full rectangle, whereas the matching outline is inset by half the
    // pen.
    if (ACanevas->Brush()->Style() == bsClear) {
        return;
    }
    TGardeDC garde(ACanevas);
    TCheminLisse c;
    c.AjouterEllipse(Boite(ARect));
    ACanevas->RemplirCheminLisse(c, PinceauGdiPlus(ACanevas, AHachure, AAlpha),
                                 AGraphiques.DecalagePixels);
}

void TracerEllipseGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect) {
    TGardeDC garde(ACanevas);
    TCheminLisse c;
    c.AjouterEllipse(Boite(RectGdiPlusInterieur(ACanevas, ARect)));
    ACanevas->TracerCheminLisse(c, StyloGdiPlus(ACanevas->Pen()), AGraphiques.DecalagePixels);
}

void RemplirSecteurGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                           float ADepart, float ABalayage, uint8_t AAlpha, int32_t AHachure) {
    if (ACanevas->Brush()->Style() == bsClear) {
        return;
    }
    TGardeDC garde(ACanevas);
    TCheminLisse c;
    c.AjouterSecteur(Boite(ARect), ADepart, ABalayage);
    ACanevas->RemplirCheminLisse(c, PinceauGdiPlus(ACanevas, AHachure, AAlpha),
                                 AGraphiques.DecalagePixels);
}

void TracerSecteurGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                          float ADepart, float ABalayage) {
    TGardeDC garde(ACanevas);
    TCheminLisse c;
    c.AjouterSecteur(Boite(RectGdiPlusInterieur(ACanevas, ARect)), ADepart, ABalayage);
    ACanevas->TracerCheminLisse(c, StyloGdiPlus(ACanevas->Pen()), AGraphiques.DecalagePixels);
}

void TracerArcGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                      float ADepart, float ABalayage) {
    TGardeDC garde(ACanevas);
    TCheminLisse c;
    // The path is not closed, so only the curve is stroked, without the radii of a sector.
    c.Arc(Boite(RectGdiPlusInterieur(ACanevas, ARect)), ADepart, ABalayage);
    ACanevas->TracerCheminLisse(c, StyloGdiPlus(ACanevas->Pen()), AGraphiques.DecalagePixels);
}

void TracerLigneGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, TPoint A, TPoint B) {
    TGardeDC garde(ACanevas);
    const TDecalagePixels avant = AGraphiques.DecalagePixels;
    // The line is drawn at its exact coordinates, without the pixel offset. The setting belongs to
    // the caller's object, shared with later drawings, so the former value is put back at the end.
    AGraphiques.DecalagePixels = dpAucun;
    TCheminLisse c;
    c.Commencer({double(A.X), double(A.Y)});
    c.Ligne({double(B.X), double(B.Y)});
    ACanevas->TracerCheminLisse(c, StyloGdiPlus(ACanevas->Pen()), AGraphiques.DecalagePixels);
    AGraphiques.DecalagePixels = avant;
}

void TracerLignesGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, TPointsGdiPlus APoints,
                         int32_t ADernier) {
    TGardeDC garde(ACanevas);
    TCheminLisse c;
    // The line stays open: a caller that wants a closed outline repeats the first point at the
    // end, as the shape functions below do.
    AjouterPoints(c, APoints, ADernier, false);
    if (!c.Vide()) {
        ACanevas->TracerCheminLisse(c, StyloGdiPlus(ACanevas->Pen()), AGraphiques.DecalagePixels);
    }
}

void RemplirPolygoneGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                            TPointsGdiPlus APoints, int32_t ADernier, uint8_t AAlpha,
                            int32_t AHachure) {
    if (ACanevas->Brush()->Style() == bsClear) {
        return;
    }
    TGardeDC garde(ACanevas);
    TCheminLisse c;
    // The points are added as a closed polygon, so the first one need not be repeated; with no
    // points the path stays empty and nothing is filled.
    AjouterPoints(c, APoints, ADernier, true);
    if (!c.Vide()) {
        ACanevas->RemplirCheminLisse(c, PinceauGdiPlus(ACanevas, AHachure, AAlpha),
                                     AGraphiques.DecalagePixels);
    }
}

void RectangleGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                      uint8_t AAlpha, int32_t AHachure) {
    TGardeDC garde(ACanevas);
    const TDecalagePixels avant = AGraphiques.DecalagePixels;
    // Both passes use no pixel offset, and each has its own path because the outline is inset
    // while the fill covers the full rectangle. A clear brush skips the fill and a clear pen skips
    // the outline, independently of each other.
    AGraphiques.DecalagePixels = dpAucun;
    if (ACanevas->Brush()->Style() != bsClear) {
        TCheminLisse c;
        c.AjouterRectangle(Boite(ARect));
        ACanevas->RemplirCheminLisse(c, PinceauGdiPlus(ACanevas, AHachure, AAlpha), dpAucun);
    }
    if (ACanevas->Pen()->Style() != psClear) {
        TCheminLisse c;
        c.AjouterRectangle(Boite(RectGdiPlusInterieur(ACanevas, ARect)));
        ACanevas->TracerCheminLisse(c, StyloGdiPlus(ACanevas->Pen()), dpAucun);
    }
    AGraphiques.DecalagePixels = avant;
}

void RectangleArrondiGdiPlus(TCanvas* ACanevas, const TRect& ARect, uint8_t AAlpha,
                             int32_t ACoin96) {
    TGardeDC garde(ACanevas);
    // ACoin96 is the corner's diameter at 96 dpi and is scaled to the screen here, so callers pass
    // the unscaled value.
    const int32_t d = KtControlsUtils::DpiEcran(ACoin96);
    if (ACanevas->Brush()->Style() != bsClear) {
        ACanevas->RemplirCheminLisse(CheminArrondi(ARect, d),
                                     PinceauUni(ACanevas->Brush()->Color(), AAlpha));
    }
    if (ACanevas->Pen()->Style() == psClear) {
        return;
    }
    TStyloLisse stylo = StyloGdiPlus(ACanevas->Pen());
    // The nested outlines below need a one-pixel stroke whatever the canvas pen's width, which is
    // read separately as the number of outlines.
    stylo.Largeur = 1;
    TRect r = ARect;
    ACanevas->TracerCheminLisse(CheminArrondi(r, d), stylo);
    // A thick pen is drawn as nested one-pixel outlines, which keeps the corners' shape. The
    // outlines that pass wholly around the visible area, farther than a corner from it, leave
    // no pixel and are skipped; past the middle the rectangle is filled and the outlines stop:
    // a pen as wide as a document may ask stays quick.
    const int32_t largeur = ACanevas->Pen()->Width();
    int32_t i = 1;
    const TRect vu = ACanevas->ClipRect();
    // The smallest margin between the visible area and the four sides, less a corner and one
    // pixel. The subtraction is done in 64 bits because far-apart 32-bit coordinates could
    // overflow. With r at {-100, -100, 900, 900}, the visible area at {0, 0, 500, 500} and d at
    // 10, the margins are 100, 100, 400 and 400, which gives 89.
    const int64_t autour = std::min({int64_t{vu.Left} - r.Left, int64_t{vu.Top} - r.Top,
                                     int64_t{r.Right} - vu.Right, int64_t{r.Bottom} - vu.Bottom}) -
                           d - 1;
    if (!IsRectEmpty(vu) && autour > 1 && largeur > 1) {
        // The outline already drawn counts as the first, so at most largeur - 1 steps can be
        // skipped. With autour at 89 and a pen of 200, 88 steps are jumped: r becomes {-12, -12,
        // 812, 812} and i becomes 89.
        const auto saut = static_cast<int32_t>(std::min<int64_t>(autour - 1, largeur - 1));
        InflateRect(r, -saut, -saut);
        i += saut;
    }
    // Each step moves the left and right sides in and draws, then the top and bottom and draws
    // again, so that successive outlines differ in one direction at a time. The loop ends as soon
    // as a side is down to 2 pixels, before the rectangle can turn inside out.
    for (; i < largeur && r.Width() > 2 && r.Height() > 2; ++i) {
        r = {r.Left + 1, r.Top, r.Right - 1, r.Bottom};
        ACanevas->TracerCheminLisse(CheminArrondi(r, d), stylo);
        r = {r.Left, r.Top + 1, r.Right, r.Bottom - 1};
        ACanevas->TracerCheminLisse(CheminArrondi(r, d), stylo);
    }
}

void DessinerCapsuleGdiPlus(TCanvas* ACanevas, const TRect& ARect, uint8_t AAlpha) {
    const bool remplir = ACanevas->Brush()->Style() != bsClear;
    const bool tracer = ACanevas->Pen()->Style() != psClear;
    if (!remplir && !tracer) {
        return;
    }
    TGardeDC garde(ACanevas);
    // One path serves both the fill and the outline. The pen's width counts in the inset even when
    // its style is psClear, so a fill without an outline has the same size as one with it, which
    // DessinerPiluleTexteGdiPlus relies on for its two passes.
    const TCheminLisse c = CheminCapsule(RectGdiPlusInterieur(ACanevas, ARect));
    if (remplir) {
        ACanevas->RemplirCheminLisse(c, PinceauUni(ACanevas->Brush()->Color(), AAlpha));
    }
    if (tracer) {
        ACanevas->TracerCheminLisse(c, StyloGdiPlus(ACanevas->Pen()));
    }
}

void RemplirRectangleDemiArrondiGdiPlus(TCanvas* ACanevas, const TRect& ARect, int32_t ACote,
                                        int32_t ACoin96, uint8_t AAlpha) {
    TGardeDC garde(ACanevas);
    const double d = KtControlsUtils::DpiEcran(ACoin96);
    const TRect& R = ARect;
    const TRectF hg = Boite(R.Left, R.Top, d, d);
    const TRectF hd = Boite(R.Right - d - 1, R.Top, d, d);
    const TRectF bd = Boite(R.Right - d - 1, R.Bottom - d - 1, d, d);
    const TRectF bg = Boite(R.Left, R.Bottom - d - 1, d, d);
    TCheminLisse c;
    // The value names the rounded side: 0 top, 1 right, 2 bottom, 3 left; the opposite side keeps
    // square corners. Each case goes round the rectangle clockwise, because the points are joined
    // in the order they are added. Any other value draws nothing.
    switch (ACote) {
    case 0:
        c.Arc(hg, 180, 90);
        c.Arc(hd, 270, 90);
        c.Ligne({double(R.Right), double(R.Bottom)});
        c.Ligne({double(R.Left), double(R.Bottom)});
        break;
    case 1:
        c.Arc(hd, 270, 90);
        c.Arc(bd, 0, 90);
        c.Ligne({double(R.Left), double(R.Bottom)});
        c.Ligne({double(R.Left), double(R.Top)});
        break;
    case 2:
        c.Arc(bd, 0, 90);
        c.Arc(bg, 90, 90);
        c.Ligne({double(R.Left), double(R.Top)});
        c.Ligne({double(R.Right), double(R.Top)});
        break;
    case 3:
        c.Arc(hg, 180, 90);
        c.Ligne({double(R.Right), double(R.Top)});
        c.Ligne({double(R.Right), double(R.Bottom)});
        c.Arc(bg, 90, 90);
        break;
    default:
        return;
    }
    c.Fermer();
    ACanevas->RemplirCheminLisse(c, PinceauUni(ACanevas->Brush()->Color(), AAlpha));
}

// Gives the colours of a check box, radio button or switch. A disabled control ignores the black
// frame, the hover and the round variant. For an enabled one the black frame wins over the hover,
// and the round variant only changes the frame when neither applies.
TCouleursCoche CouleursEtatCoche(const TEtatCoche& AEtat, bool ARond) {
    if (!AEtat.Actif) {
        return {AEtat.Indetermine ? TColor(0xC5C5C5) : TColor(0x776E6B), 0xEDEDED, 0xC5C5C5};
    }
    TColor cadre = 0xB0B0B0;
    if (AEtat.CadreNoir) {
        cadre = 0x000000;
    } else if (AEtat.Survole) {
        cadre = 0xE47501;
    } else if (ARond) {
        cadre = 0x776E6B;
    }
    return {AEtat.Indetermine ? TColor(0x999999) : TColor(0x000000), 0xFFFFFF, cadre};
}

void DessinerCaseACocherGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                const TRect& ARect, const TEtatCoche& AEtat) {
    TEtatCoche etat = AEtat;
    etat.Rond = false;
    const TCouleursCoche c = CouleursEtatCoche(etat, false);
    // The two colours are read before the guarded block and set again after it, because the guard
    // covers the device context, not the canvas's pen and brush objects.
    const TColor stylo = ACanevas->Pen()->Color();
    const TColor pinceau = ACanevas->Brush()->Color();
    // The box is a square whose side is the rectangle's height, placed at its left; the
    // rectangle's width is not used.
    const int32_t cote = ARect.Bottom - ARect.Top;
    const TRect boite{ARect.Left, ARect.Top, ARect.Left + cote, ARect.Bottom};
    {
        TGardeDC garde(ACanevas);
        ACanevas->Pen()->SetColor(c.Cadre);
        ACanevas->Brush()->SetColor(c.Face);
        ACanevas->Rectangle(boite.Left, boite.Top, boite.Right, boite.Bottom);
        // Both sizes follow the side but never go below 2 pixels: a side of 20 gives a stroke of 2
        // and a margin of 4, a side of 13 gives 2 and 2.
        const int32_t w = std::max(2, Round(cote * 0.1));
        const int32_t m = std::max(2, Round(cote * 0.19));
        // The undetermined state is tested first, so it hides the check mark when both flags are
        // set.
        if (AEtat.Indetermine) {
            const TPenStyle style = ACanevas->Pen()->Style();
            const TRect r = Reduit(boite, w);
            // A clear pen leaves only the hatched fill. The pen's colour still matters, since
            // PinceauGdiPlus takes the hatch lines from it: they come out in the frame's colour
            // over the face's.
            ACanevas->Pen()->SetStyle(psClear);
            RectangleGdiPlus(AGraphiques, ACanevas, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, 0,
                             21);
            ACanevas->Pen()->SetStyle(style);
        } else if (AEtat.Coche) {
            // The mark's left end, its low point and its right end. For a box at (0, 0) with a
            // side of 20 and a margin of 4 they are (4, 10), (8, 15) and (16, 4).
            const TPoint p[] = {{boite.Left + m, boite.Bottom - cote / 2},
                                {boite.Left + int32_t(cote * 2 / 5.0), boite.Bottom - m - 1},
                                {boite.Right - m, boite.Top + m}};
            const int32_t largeur = ACanevas->Pen()->Width();
            ACanevas->Pen()->SetColor(c.Marque);
            ACanevas->Pen()->SetWidth(w);
            TracerLignesGdiPlus(AGraphiques, ACanevas, p, 2);
            ACanevas->Pen()->SetWidth(largeur);
        }
    }
    ACanevas->Pen()->SetColor(stylo);
    ACanevas->Brush()->SetColor(pinceau);
}

void DessinerBoutonRadioGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                const TRect& ARect, const TEtatCoche& AEtat) {
    const TCouleursCoche c = CouleursEtatCoche(AEtat, true);
    const int32_t largeur = ARect.Right - ARect.Left;
    // The pen is left so, as the callers expect.
    ACanevas->Pen()->SetWidth(Round(largeur * 0.1));
    ACanevas->Pen()->SetColor(c.Cadre);
    TGardeDC garde(ACanevas);
    // Depends on the pen width set just above. A button 16 wide has a pen of 2, so its circle is
    // inset by 1, while the disc behind fills the whole rectangle.
    const TRect interieur = RectGdiPlusInterieur(ACanevas, ARect);
    TCheminLisse fond;
    fond.AjouterEllipse(Boite(ARect));
    ACanevas->RemplirCheminLisse(fond, PinceauUni(c.Face, 0), AGraphiques.DecalagePixels);
    TCheminLisse cercle;
    cercle.AjouterEllipse(Boite(interieur));
    ACanevas->TracerCheminLisse(cercle, StyloGdiPlus(ACanevas->Pen()), AGraphiques.DecalagePixels);
    if (AEtat.Coche) {
        // The dot is inset from the circle, not from the rectangle: at a width of 16 the margin is
        // 3, so the dot goes from 4 to 12.
        const int32_t m = std::max(2, Round(largeur * 0.19));
        TCheminLisse point;
        point.AjouterEllipse(Boite(Reduit(interieur, m)));
        ACanevas->RemplirCheminLisse(point, PinceauUni(c.Marque, 0), AGraphiques.DecalagePixels);
    }
}

void DessinerInterrupteurGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                 const TRect& ARect, const TEtatCoche& AEtat,
                                 int32_t ALargeurStylo96) {
    const TCouleursCoche c = CouleursEtatCoche(AEtat, true);
    TGardeDC garde(ACanevas);
    // The width is given at 96 dpi and scaled; 0 gives a switch without an outline.
    const int32_t e = KtControlsUtils::DpiEcran(ALargeurStylo96);
    // Inset by half the outline so that it stays inside the rectangle.
    const TRect r = Reduit(ARect, (e + 1) / 2);
    const TCheminLisse capsule = CheminCapsule(r);
    ACanevas->RemplirCheminLisse(capsule, PinceauUni(c.Face, 0), AGraphiques.DecalagePixels);
    if (e > 0) {
        ACanevas->TracerCheminLisse(capsule, StyloUni(c.Cadre, e), AGraphiques.DecalagePixels);
    }
    const int32_t d = r.Bottom - r.Top;
    // The button is two thirds of the height, centred in a square at the right end when checked
    // and at the left end otherwise. For a capsule at {1, 1, 39, 21}, d is 20 and g is 13, so the
    // button starts at x 22 when checked and at x 4 when not, with y at 4.
    const int32_t g = d * 2 / 3;
    const int32_t k = AEtat.Coche ? r.Right - d : r.Left;
    TCheminLisse bouton;
    bouton.AjouterEllipse(Boite(k + (d - g) / 2, r.Top + (d - g) / 2, g, g));
    ACanevas->RemplirCheminLisse(bouton, PinceauUni(c.Marque, 0), AGraphiques.DecalagePixels);
}

void DessinerCerclePlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, TColor AColor,
                        const TRect& ARect) {
    TGardeDC garde(ACanevas);
    int32_t s = std::min(ARect.Right - ARect.Left, ARect.Bottom - ARect.Top);
    s = KtDrawTypes::RendrePair(s, false);
    const int32_t p = std::max(1, KtControlsUtils::DpiEcran(1));
    // The circle sits at the rectangle's top left corner and is not centred when the rectangle is
    // not square.
    const TRect carre{ARect.Left, ARect.Top, ARect.Left + s, ARect.Top + s};
    TCheminLisse cercle;
    cercle.AjouterEllipse(Boite(Reduit(carre, (p + 1) / 2)));
    ACanevas->TracerCheminLisse(cercle, StyloUni(AColor, p), AGraphiques.DecalagePixels);
    ACanevas->Pen()->SetWidth(1);
    // The plus is drawn in a smaller square, three line widths in from the edge, which keeps its
    // bars clear of the ring.
    const TRect in = Reduit(carre, 3 * p);
    const int32_t e = KtDrawTypes::RendrePair(p, true);
    const int32_t cx = (in.Left + in.Right) / 2, cy = (in.Top + in.Bottom) / 2;
    // Two fills: one path of both bars would leave their crossing empty (alternate rule).
    TCheminLisse horizontale;
    // The bars are placed without a pixel offset, unlike the ring, which follows the caller's.
    horizontale.AjouterRectangle(Boite(in.Left, cy - e / 2, in.Right - in.Left, e));
    ACanevas->RemplirCheminLisse(horizontale, PinceauUni(AColor, 0), dpAucun);
    TCheminLisse verticale;
    verticale.AjouterRectangle(Boite(cx - e / 2, in.Top, e, in.Bottom - in.Top));
    ACanevas->RemplirCheminLisse(verticale, PinceauUni(AColor, 0), dpAucun);
}

void DessinerTroisPoints(TCanvas* ACanevas, const TRect& ARect, int32_t ADiametre, TColor AColor) {
    TGardeDC garde(ACanevas);
    // clNone asks for the toolkit's text colour instead of a colour of the caller's.
    const TColor couleur = AColor == clNone ? KtJeuxCouleurs::CouleurTexte(true) : AColor;
    // The gap is a third of the diameter but at least 1, so the dots never touch and can share one
    // path. Dots of 6 leave gaps of 2 and take 22 in all: in a rectangle 30 wide they start at 4,
    // 12 and 20 from its left.
    const int32_t g = std::max(1, ADiametre / 3);
    const int32_t total = 3 * ADiametre + 2 * g;
    const int32_t x = ARect.Left + (ARect.Right - ARect.Left - total) / 2;
    const int32_t y = ARect.Top + (ARect.Bottom - ARect.Top - ADiametre) / 2;
    TCheminLisse points;
    for (int32_t i = 0; i < 3; ++i) {
        points.AjouterEllipse(Boite(x + i * (ADiametre + g), y, ADiametre, ADiametre));
    }
    ACanevas->RemplirCheminLisse(points, PinceauUni(couleur, 0));
}

TRect DessinerEtiquetteFlecheGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                     TPoint APoint, int32_t ALargeurMax, const String& ATexte,
                                     int32_t ADirection, TColor ACouleurFond,
                                     TColor ACouleurCadre) {
    TGardeDC garde(ACanevas);
    const TBrushStyle stylePinceauAvant = ACanevas->Brush()->Style();
    const TSize e = ACanevas->TextExtent(ATexte);
    // The height is a fifth more than the text's. r is the diameter of the rounded end and half of
    // it is the arrow's depth, so the width leaves room for both ends beside the text: h at 19 and
    // a text 50 wide give r 18 and w 86.
    const int32_t h = KtDrawTypes::RendreImpair(static_cast<int32_t>(e.cy * 1.2), true);
    const int32_t r = h - 1;
    int32_t w = 2 * h + e.cx - 2;
    if (ALargeurMax > 0 && w > ALargeurMax) {
        w = ALargeurMax;
    }
    TRect cadre;
    cadre.Top = APoint.Y - h / 2;
    cadre.Bottom = cadre.Top + h;
    // APoint is where the arrow points: the label extends to its right for direction 0 and to its
    // left for any other value, centred on it vertically.
    cadre.Left = ADirection == 0 ? APoint.X : APoint.X - w;
    cadre.Right = cadre.Left + w;
    // The outline is one pixel wide, whatever the canvas pen.
    const TRect in = Reduit(cadre, 1);
    const double X = in.Left, Y = in.Top, W = in.Right - in.Left, B = in.Bottom, R = in.Right;
    const int32_t demi = r / 2;
    TCheminLisse c;
    // The path spans from Y - 1 to B, which is exactly r high, so the half circle of diameter r
    // meets both horizontal edges. Direction 0 has its tip at the left and its round end at the
    // right; the other case mirrors it.
    if (ADirection == 0) {
        c.Commencer({X + demi, Y - 1});
        c.Ligne({X, Y + demi});
        c.Ligne({X + demi, B});
        c.Arc(Boite(X + W - r, Y - 1, r, r), 90, -180);
    } else {
        c.Arc(Boite(X, Y - 1, r, r), -90, -180);
        c.Ligne({R - demi, B});
        c.Ligne({R, Y + demi});
        c.Ligne({R - demi, Y - 1});
    }
    c.Fermer();
    ACanevas->RemplirCheminLisse(c, PinceauUni(ACouleurFond, 0), AGraphiques.DecalagePixels);
    ACanevas->TracerCheminLisse(c, StyloUni(ACouleurCadre, 1), AGraphiques.DecalagePixels);
    // A clear brush keeps the text from painting a background over the label. The former style is
    // put back by hand on the brush object.
    ACanevas->Brush()->SetStyle(bsClear);
    DessinerTexteDansRect(*ACanevas, {in.Left, in.Top - 1, in.Right, in.Bottom - 1}, ATexte,
                          taCenter, otLigneUnique, clNone);
    ACanevas->Brush()->SetStyle(stylePinceauAvant);
    // The rectangle returned is the one inside the outline, one pixel smaller on each side than
    // the label's frame.
    return in;
}

void DessinerPiluleTexteGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                const TRect& ARect, const String& ATexte, TKtPngImage* AImage,
                                int32_t ACoteImage) {
    (void)AGraphiques;
    // The value 2 draws nothing at all, neither pill nor text. Otherwise 0 puts the image on the
    // left and any other value on the right.
    if (ACoteImage == 2) {
        return;
    }
    TPen* stylo = ACanevas->Pen();
    TBrush* pinceau = ACanevas->Brush();
    const TPenStyle styloAvant = stylo->Style();
    const TBrushStyle pinceauAvant = pinceau->Style();
    // This first pass only fills. The outline is drawn last, so that it lies over the image and
    // the text.
    stylo->SetStyle(psClear);
    pinceau->SetStyle(bsSolid);
    DessinerCapsuleGdiPlus(ACanevas, ARect, 0);

    const int32_t h = ARect.Bottom - ARect.Top;
    // Half the height is left free at each end, where the pill is rounded: a pill of 100 by 20
    // leaves the text 10 to 90.
    TRect texte{ARect.Left + h / 2, ARect.Top, ARect.Right - h / 2, ARect.Bottom};
    if (AImage != nullptr) {
        const int32_t marge = KtControlsUtils::DpiEcran(2);
        const TRect zone{texte.Left, texte.Top + marge, texte.Right, texte.Bottom - marge};
        const TAlignment cote = ACoteImage == 0 ? taLeftJustify : taRightJustify;
        TRect place;
        // When the image gets no place, the text keeps the whole width. Otherwise it begins or
        // ends 3 scaled pixels from the image: at 96 dpi, a left image ending at 26 makes it start
        // at 29.
        if (KtDrawTypes::RectPngDansRect(zone, AImage, cote, taVerticalCenter, place)) {
            const int32_t ecart = KtControlsUtils::DpiEcran(3);
            if (ACoteImage == 0) {
                texte.Left = place.Right + ecart;
            } else {
                texte.Right = place.Left - ecart;
            }
            KtDrawTypes::DessinerPngDansRect(*ACanevas, zone, AImage, cote, taVerticalCenter);
        }
    }
    // The clear brush serves both steps that follow: the text has no background, and the second
    // capsule is stroked without being filled over the text.
    pinceau->SetStyle(bsClear);
    DessinerTexteDansRect(*ACanevas, texte, ATexte, taCenter, otLigneUnique, clNone);
    if (styloAvant != psClear) {
        // A visible outline is drawn solid even when the caller's pen was dashed; the caller's
        // style returns below.
        stylo->SetStyle(psSolid);
        DessinerCapsuleGdiPlus(ACanevas, ARect, 0);
    }
    stylo->SetStyle(styloAvant);
    pinceau->SetStyle(pinceauAvant);
}

namespace {

// The canvas settings that DessinerFormeAvecTexte changes, given back on its way out.
struct TEtatCanevasForme {
    int32_t TaillePolice;
    String NomPolice;
    TFontStyles StylePolice;
    TBrushStyle StylePinceau;
    TColor CouleurPinceau;
    TColor CouleurStylo;
    TColor CouleurPolice;

    // The pen's width is not among the values read: Restaurer sets it to 1 whatever it was before.
    static TEtatCanevasForme Lire(TCanvas* ACanevas) {
        TFont* police = ACanevas->Font();
        return {police->Size(),
                police->Name(),
                police->Style(),
                ACanevas->Brush()->Style(),
                ACanevas->Brush()->Color(),
                ACanevas->Pen()->Color(),
                police->Color()};
    }

    void Restaurer(TCanvas* ACanevas) const {
        TFont* police = ACanevas->Font();
        police->SetSize(TaillePolice);
        police->SetName(NomPolice);
        police->SetStyle(StylePolice);
        ACanevas->Brush()->SetStyle(StylePinceau);
        ACanevas->Brush()->SetColor(CouleurPinceau);
        ACanevas->Pen()->SetColor(CouleurStylo);
        police->SetColor(CouleurPolice);
        ACanevas->Pen()->SetWidth(1);
    }
};

// The font's height from the shape's, shrunk to the width where the shape cannot widen;
// gives the text's margin.
int32_t AjusterPoliceForme(TCanvas* ACanevas, TypeCharShape AForme, const TRect& AZone,
                           const String& ATexte) {
    TFont* police = ACanevas->Font();
    const int32_t hauteurS = AZone.Bottom - AZone.Top;
    // The lozenge and the triangle narrow towards their points, so they get a smaller share of the
    // height: 24 gives 16 for them and 18 for the others.
    int32_t hauteur = (AForme == csLosange || AForme == csTriangle) ? Round(hauteurS * 2.0 / 3.0)
                                                                    : Round(hauteurS * 3.0 / 4.0);
    police->SetHeight(hauteur);
    const int32_t m = Round(2.0 * police->PixelsPerInch() / 96.0);
    // A fixed rectangle shrinks its font even for a single character, the other shapes only from
    // two on. The plain and rounded rectangles never do, since PlacerFormeEtTexte widens them to
    // the text.
    const bool reduire =
        AForme == csFixedRect || (ATexte.size() >= 2 && AForme != csRect && AForme != csRoundRect);
    // Measured after SetHeight, because the width depends on the height just set.
    const int32_t largeurTexte = ACanevas->TextExtent(ATexte).cx;
    const int32_t place = (AZone.Right - AZone.Left) - 2 * m;
    if (reduire && largeurTexte > place && largeurTexte > 0) {
        // The height is reduced in proportion to the width: a height of 18 with a text 30 wide and
        // room for 20 becomes 12.
        hauteur = int32_t(double(hauteur) * place / largeurTexte);
        police->SetHeight(hauteur);
    }
    // Small heights switch to a font made for them. The text's width may then change, which is why
    // TexteDansLargeur measures again afterwards.
    if (hauteur < 11) {
        police->SetName(u"Small Fonts");
    }
    return m;
}

// Shortened one character at a time to ALargeur, never below one (a surrogate pair is one).
String TexteDansLargeur(TCanvas* ACanevas, const String& ATexte, int32_t ALargeur) {
    String texte = ATexte;
    // Two code units count as a single character when the first is a high surrogate, so the loop
    // stops there instead of halving the pair. An empty text is returned as it is.
    const auto plusDUnCaractere = [&texte] {
        return texte.size() > 2 || (texte.size() == 2 && !plateforme::EstSurrogateHaut(texte[0]));
    };
    while (plusDUnCaractere() && ACanevas->TextExtent(texte).cx > ALargeur) {
        texte = plateforme::DebutSansScinder(texte, texte.size() - 1);
    }
    return texte;
}

void DessinerPolygoneForme(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                           const std::vector<TPoint>& APoints, TypePerimetre APerimetre,
                           bool AGdiPlus) {
    // The canvas's own Polygon fills and outlines in one call. Without a perimeter the pen already
    // has the fill's colour, so no separate outline shows; the smooth way skips the outline
    // instead.
    if (!AGdiPlus) {
        ACanevas->Polygon(APoints);
        return;
    }
    RemplirPolygoneGdiPlus(AGraphiques, ACanevas, APoints, int32_t(APoints.size()) - 1);
    if (APerimetre != pSans) {
        // The outline is an open line, so the points must come with the first one repeated at the
        // end.
        TracerLignesGdiPlus(AGraphiques, ACanevas, APoints, int32_t(APoints.size()) - 1);
    }
}

std::vector<TPoint> PointsFicheT(const TRect& P) {
    const int32_t h = P.Bottom - P.Top;
    // The stem stands a fifth of the height in from each side and the bar is a quarter of the
    // height thick: a square of 40 gives x1 8, x2 32 and y1 10.
    const int32_t x1 = P.Left + h / 5, x2 = P.Right - h / 5, y1 = P.Top + h / 4;
    // The first two points are repeated at the end, so that the outline passes its starting corner
    // and the corner is joined like the others.
    return {{P.Left, P.Top}, {P.Right, P.Top}, {P.Right, y1}, {x2, y1},        {x2, P.Bottom},
            {x1, P.Bottom},  {x1, y1},         {P.Left, y1},  {P.Left, P.Top}, {P.Right, P.Top}};
}

// The lozenge, pentagon, hexagon and octagon inscribed in P's width, closed.
std::vector<TPoint> PointsPolygoneRegulier(TypeCharShape AForme, const TRect& P) {
    const double pi = std::numbers::pi;
    const int32_t n = AForme == csLosange    ? 4
                      : AForme == csPentagon ? 5
                      : AForme == csHexagon  ? 6
                                             : 8;
    // The starting angle sets the shape upright, y growing downwards: the pentagon gets a corner
    // at the top, the octagon a flat top, while the lozenge and the hexagon start with a corner at
    // the right.
    const double a = AForme == csPentagon ? -pi / 10 : AForme == csOctogon ? pi / 8 : 0;
    const int32_t r = (P.Right - P.Left) / 2;
    std::vector<TPoint> points;
    for (int32_t i = 0; i <= n; ++i) {
        // Taking i modulo n makes the last point equal the first exactly, without a rounding
        // difference. A lozenge 20 wide at (0, 0) gives (20, 10), (10, 20), (0, 10), (10, 0) and
        // (20, 10) again.
        const double t = a + 2 * pi * (i % n) / n;
        points.push_back({P.Left + r + Round(r * std::cos(t)), P.Top + r + Round(r * std::sin(t))});
    }
    return points;
}

void DessinerRectangleArrondiForme(TCanvas* ACanevas, const TRect& S, bool AGdiPlus) {
    if (AGdiPlus) {
        // The corner is passed unscaled here because RectangleArrondiGdiPlus scales it itself; the
        // branch below does its own scaling.
        RectangleArrondiGdiPlus(ACanevas, S, 0, 10);
        return;
    }
    int32_t coin = KtControlsUtils::DpiEcran(10);
    // The corner is limited to a quarter of the shorter side, and the pen then drops to one pixel:
    // at 96 dpi, a shape 24 high gets corners of 6 instead of 10.
    const int32_t quart = std::min(S.Right - S.Left, S.Bottom - S.Top) / 4;
    if (quart < coin) {
        coin = quart;
        ACanevas->Pen()->SetWidth(1);
    }
    ACanevas->RoundRect(S.Left, S.Top, S.Right, S.Bottom, coin, coin);
}

void DessinerCercleForme(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& S,
                         TypePerimetre APerimetre, bool AGdiPlus) {
    if (!AGdiPlus) {
        ACanevas->Ellipse(S);
        return;
    }
    RemplirEllipseGdiPlus(AGraphiques, ACanevas, S);
    if (APerimetre != pSans) {
        TracerEllipseGdiPlus(AGraphiques, ACanevas, S);
    }
}

// The shape itself in S, with a pen ALargeurStylo wide.
void DessinerForme(TCanvas* ACanevas, TypeCharShape AForme, const TRect& S,
                   TypePerimetre APerimetre, int32_t ALargeurStylo, bool AGdiPlus) {
    const int32_t p = ALargeurStylo / 2;
    auto graphiques = CreerGraphiquesGdiPlus(ACanevas);
    // Only a thick perimeter needs the inset, by half the pen. The polygons use this reduced
    // rectangle; the circle and the rounded rectangle take S itself.
    const TRect P = APerimetre == pEpais ? Reduit(S, p) : S;
    switch (AForme) {
    case csRect:
    case csFixedRect: {
        const TRect r =
            APerimetre == pEpais ? TRect{S.Left + p, S.Top + p, S.Right + p, S.Bottom + p} : S;
        ACanevas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        break;
    }
    case csRoundRect:
        DessinerRectangleArrondiForme(ACanevas, S, AGdiPlus);
        break;
    case csCircle:
        DessinerCercleForme(*graphiques, ACanevas, S, APerimetre, AGdiPlus);
        break;
    case csTriangle:
        DessinerPolygoneForme(*graphiques, ACanevas,
                              {{(P.Left + P.Right) / 2, P.Top},
                               {P.Right, P.Bottom},
                               {P.Left, P.Bottom},
                               {(P.Left + P.Right) / 2, P.Top}},
                              APerimetre, AGdiPlus);
        break;
    case csFicheT:
        DessinerPolygoneForme(*graphiques, ACanevas, PointsFicheT(P), APerimetre, AGdiPlus);
        break;
    case csLosange:
    case csPentagon:
    case csHexagon:
    case csOctogon:
        DessinerPolygoneForme(*graphiques, ACanevas, PointsPolygoneRegulier(AForme, P), APerimetre,
                              AGdiPlus);
        break;
    default:
        break;
    }
}

// The shape's rectangle (widened to the text, or squared for a circle) and the text's
// centred in it.
void PlacerFormeEtTexte(TFormeAvecTexte& ARes, TypeCharShape AForme, TRect S, int32_t AMarge,
                        const TSize& AEncre, const TPoint& ADecalage) {
    if (AForme == csRect || AForme == csRoundRect) {
        // The shape is as wide as the text plus four margins, but never narrower than it is high.
        // With a margin of 2 and a height of 24, a text of 30 gives 38 and a text of 10 gives 24.
        S.Right = S.Left + std::max(4 * AMarge + AEncre.cx, S.Bottom - S.Top);
    } else if (AForme == csCircle) {
        S.Bottom = S.Top + (S.Right - S.Left);
    }
    const int32_t lS = S.Right - S.Left, hS = S.Bottom - S.Top;
    // Subtracting the offset turns the place wanted for the ink into the position TextOut is
    // given, so the visible strokes are centred rather than the character cell.
    int32_t x = S.Left + (lS - AEncre.cx) / 2 - ADecalage.X;
    int32_t y = S.Top + (hS - AEncre.cy) / 2 - ADecalage.Y;
    // Division drops the odd pixel, and this gives it to the left margin: a width of 24 with ink
    // 11 wide leaves 13, so the text starts at 7 and not at 6.
    if ((lS - AEncre.cx) % 2 != 0) {
        ++x;
    }
    if ((hS - AEncre.cy) % 2 != 0) {
        ++y;
    }
    ARes.RectTexte = {x, y, x + AEncre.cx, y + AEncre.cy};
    ARes.RectForme = S;
}

} // namespace

// Measures and places the text first and draws only after that, so a measure alone returns the
// same placement as a drawing, the triangle's text excepted. Each step needs the one before: the
// bold style, then the font's height, the shortened text, its ink box and the placement. Both ways
// out give the canvas its settings back.
TFormeAvecTexte DessinerFormeAvecTexte(TCanvas* ACanevas, TypeCharShape AForme, const TRect& ARect,
                                       const TCtrlColors& ACouleurs, const String& ATexte,
                                       TypePerimetre APerimetre, bool AMesureSeule, bool AGdiPlus) {
    TFont* police = ACanevas->Font();
    const TEtatCanevasForme avant = TEtatCanevasForme::Lire(ACanevas);
    TFontStyles gras = avant.StylePolice;
    gras.Inclure(fsBold);
    police->SetStyle(gras);
    const int32_t m = AjusterPoliceForme(ACanevas, AForme, ARect, ATexte);
    // The limit is the given rectangle less its margins, even for the shapes that widen to their
    // text.
    const String texte = TexteDansLargeur(ACanevas, ATexte, (ARect.Right - ARect.Left) - 2 * m);
    TSize encre;
    TPoint decalage;
    BoiteEncreTexte(*ACanevas, texte, encre, decalage);

    const int32_t largeurStylo = APerimetre == pEpais ? 2 : 1;
    TFormeAvecTexte res;
    res.CouleurPinceau = ACouleurs.FClientColor;
    // Without a perimeter the pen takes the fill's colour, so shapes drawn by the canvas itself
    // show no distinct border.
    res.CouleurStylo = APerimetre == pSans ? ACouleurs.FClientColor : ACouleurs.FBorderColor;
    ACanevas->Pen()->SetWidth(largeurStylo);
    ACanevas->Pen()->SetColor(res.CouleurStylo);
    ACanevas->Brush()->SetColor(res.CouleurPinceau);
    police->SetColor(ACouleurs.FFontColor);
    PlacerFormeEtTexte(res, AForme, ARect, m, encre, decalage);
    if (AMesureSeule || AForme == csInvalid) {
        avant.Restaurer(ACanevas);
        return res;
    }
    TRect S = res.RectForme;
    // What is drawn stays within the given rectangle, while the result keeps the size wanted: in a
    // width of 40 with a margin of 2, a text 36 wide asks for 44 but is drawn in 40.
    S.Right = S.Left + std::min(S.Right - S.Left, ARect.Right - ARect.Left);
    S.Bottom = S.Top + std::min(S.Bottom - S.Top, ARect.Bottom - ARect.Top);
    // The triangle's text sits on its base.
    if (AForme == csTriangle) {
        // The font's height is positive here because AjusterPoliceForme set it so: a base at 30
        // and a height of 16 put the text at 14.
        const int32_t y = S.Bottom - police->Height();
        res.RectTexte = {res.RectTexte.Left, y, res.RectTexte.Right, y + encre.cy};
    }
    DessinerForme(ACanevas, AForme, S, APerimetre, largeurStylo, AGdiPlus);
    // Cleared only once the shape is filled, so that the text does not paint a box over it.
    ACanevas->Brush()->SetStyle(bsClear);
    ACanevas->TextOut(res.RectTexte.Left, res.RectTexte.Top, texte);
    avant.Restaurer(ACanevas);
    return res;
}

} // namespace KtGdiPlus
