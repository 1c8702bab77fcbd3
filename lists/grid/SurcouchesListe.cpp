/*
 * Draws temporary marks over a grid already painted, using only the canvas, rectangles and colours
 * passed in. Nothing is kept between calls, so the caller holds the dash phase, passes it to the
 * dashed frame and steps it for the next drawing. Frames go through one helper that paints a
 * one-pixel outline, and the two move drawings copy pieces of a bitmap to shifted places. Later
 * strokes cover earlier ones, so the order of calls inside each function shapes the result.
 */
#include "lists/grid/SurcouchesListe.h"

#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

namespace SurcouchesListe {

namespace {

constexpr TColor kBlanc = 0xFFFFFF;
constexpr uint8_t kAlphaTeinte = 30;

// ARect is a copy, so growing it leaves the caller's rectangle alone. The brush stays solid and in
// ACouleur afterwards; DessinerTirets counts on that style and changes only the colour.
void Cadre(TCanvas& ACanvas, TRect ARect, int32_t AGrossir, TColor ACouleur) {
    InflateRect(ARect, AGrossir, AGrossir);
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(ACouleur);
    ACanvas.FrameRect(ARect);
}

// The dashes of one side of length ALongueurCote, as intervals [debut, fin) from the side's
// start: a point s is on a dash when (s - phase) modulo twice the length is below the length.
template <typename TTracer>
void TiretsCote(int32_t ALongueurCote, int32_t ALongueur, int32_t APhase, TTracer ATracer) {
    const int32_t periode = 2 * ALongueur;
    // The first dash starts at the phase, less whole periods to reach the side's start.
    int32_t debut = APhase % periode - periode;
    // With length 4 and phase 6 the start is -2, giving [0, 2) and [6, 10) on a side of 10. With
    // phase 2 the start is -6: that dash ends before the side and the a < b test drops it.
    for (; debut < ALongueurCote; debut += periode) {
        const int32_t a = std::max(debut, 0);
        const int32_t b = std::min(debut + ALongueur, ALongueurCote);
        if (a < b) ATracer(a, b);
    }
}

} // namespace

void EncadrerCellule(TCanvas& ACanvas, const TRect& R, TColor ACadre) {
    const TRect ligne{0, R.Top, R.Right, R.Bottom};
    const TRect colonne{R.Left, 0, R.Right, R.Bottom};
    Cadre(ACanvas, ligne, 0, ACadre);
    Cadre(ACanvas, ligne, 1, kBlanc);
    Cadre(ACanvas, colonne, 0, ACadre);
    Cadre(ACanvas, colonne, 1, kBlanc);
    // The cell's frames come last because they share right and bottom edges with both bands and
    // must cover the band lines there.
    Cadre(ACanvas, R, 0, kBlanc);
    Cadre(ACanvas, R, 1, ACadre);
    Cadre(ACanvas, R, 2, ACadre);
    Cadre(ACanvas, R, 3, kBlanc);
}

int32_t PhaseSuivante(int32_t APhase, int32_t ALongueur) {
    const int32_t suivante = APhase + 1;
    // Uses the same minimum length of 1 as DessinerTirets, so both agree on the period: length 4
    // goes from 7 back to 0, length 0 alternates between 0 and 1.
    return suivante >= 2 * std::max(1, ALongueur) ? 0 : suivante;
}

void DessinerTirets(TCanvas& ACanvas, const TRect& R, int32_t ALongueur, int32_t APhase) {
    if (R.IsEmpty()) return;
    Cadre(ACanvas, R, 0, kBlanc);
    const int32_t longueur = std::max(1, ALongueur);
    // A phase that is not negative keeps the remainder in TiretsCote from being negative, so its
    // first dash starts before the side and no leading dash is missed.
    const int32_t phase = std::clamp(APhase, 0, 2 * longueur - 1);
    ACanvas.Brush()->SetColor(KtJeuxCouleurs::CouleurVerte(false));
    const int32_t l = R.Width(), h = R.Height();
    // Clockwise: top left to right, right side downwards, bottom right to left, left side up.
    TiretsCote(l, longueur, phase, [&](int32_t a, int32_t b) {
        ACanvas.FillRect(TRect{R.Left + a, R.Top, R.Left + b, R.Top + 1});
    });
    TiretsCote(h, longueur, phase, [&](int32_t a, int32_t b) {
        ACanvas.FillRect(TRect{R.Right - 1, R.Top + a, R.Right, R.Top + b});
    });
    // The interval is measured back from the right edge, so a and b swap: [0, 2) with Right at 100
    // fills 98 to 100.
    TiretsCote(l, longueur, phase, [&](int32_t a, int32_t b) {
        ACanvas.FillRect(TRect{R.Right - b, R.Bottom - 1, R.Right - a, R.Bottom});
    });
    TiretsCote(h, longueur, phase, [&](int32_t a, int32_t b) {
        ACanvas.FillRect(TRect{R.Left, R.Bottom - b, R.Left + 1, R.Bottom - a});
    });
}

void TeinterRect(TCanvas& ACanvas, const TRect& ARect, TColor ACadre) {
    KtDrawFunctions::VoilerRect(&ACanvas, kAlphaTeinte, ARect, ACadre, ACadre);
}

void DessinerTailleLigne(TCanvas& ACanvas, int32_t Y, int32_t ADroite, int32_t AEpaisseur,
                         TColor ACadre) {
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(ACadre);
    ACanvas.FillRect(TRect{0, Y, ADroite, Y + std::max(1, AEpaisseur)});
}

void DessinerTailleColonne(TCanvas& ACanvas, const TRect& ATeinte, int32_t APosition,
                           int32_t AGlyphe, TColor ACadre) {
    TeinterRect(ACanvas, ATeinte, ACadre);
    // Both arrows use this side, at least 3; with 9 the right one starts 4 pixels after the
    // position.
    const int32_t cote = std::max(3, AGlyphe);
    const TSize gauche = KtDrawFunctions::TailleTriangle(cote, 0);
    KtDrawFunctions::DessinerTriangle(&ACanvas, APosition - gauche.cx, ATeinte.Top, cote, 0, ACadre,
                                      ACadre);
    KtDrawFunctions::DessinerTriangle(&ACanvas, APosition + cote / 2, ATeinte.Top, cote, 1, ACadre,
                                      ACadre);
}

void DessinerDeplacementLigne(TCanvas& ACanvas, TCanvas& ABitmap, const TRect& ASource,
                              int32_t ACibleY) {
    if (ASource.IsEmpty()) return;
    TRect cible = ASource;
    OffsetRect(cible, 0, ACibleY - ASource.Top);
    ACanvas.CopyRect(cible, &ABitmap, ASource);
}

void DessinerDeplacementColonne(TCanvas& ACanvas, TCanvas& ABitmap, const TRect& ASource,
                                const std::vector<TRect>& AEntre, int32_t ADecalage,
                                const TRect& ACible, const TRect& ACreation, TColor ACadre) {
    for (const TRect& r : AEntre) {
        TRect decale = r;
        // The shift is added as given, so its sign sets the direction: -80 draws a column at 200
        // from 120.
        OffsetRect(decale, ADecalage, 0);
        ACanvas.CopyRect(decale, &ABitmap, r);
    }
    if (!ASource.IsEmpty() && !ACible.IsEmpty()) ACanvas.CopyRect(ACible, &ABitmap, ASource);
    if (!ACreation.IsEmpty()) ACanvas.CopyRect(ACreation, &ABitmap, ACreation);
    // Tinting comes last so that the copies above do not erase it.
    if (!ACible.IsEmpty()) TeinterRect(ACanvas, ACible, ACadre);
}

} // namespace SurcouchesListe
