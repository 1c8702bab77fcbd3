/*
 * Paints a built grid structure onto a canvas in three passes, calling back the painter for cell
 * contents and for the end of each layer. Limits read from the quadrant matrix set the loops, and
 * an absent quadrant yields an empty loop. The canvas pen, brush and font are shared by successive
 * cells, so each cell sets what it draws with.
 */
#include "lists/grid/PeintureListe.h"

#include "platform/vcl/Canevas.h"

#include <algorithm>

namespace PeintureListe {

namespace {

void Tracer(TCanvas& ACanvas, const std::vector<TPoint>& APoints) {
    if (APoints.size() >= 2) ACanvas.Polyline(APoints);
}

bool Plage(const TypeStructPaint& S, TypeCadranMatrix ACadran, int32_t& ADebut, int32_t& AFin) {
    ADebut = S.FCadranMatrice.GetLimite(ACadran, lDebut);
    AFin = S.FCadranMatrice.GetLimite(ACadran, lFin);
    // An absent quadrant ends at -1, so the inclusive loops and the max of two ends treat it as
    // empty.
    if (ADebut < 0) AFin = -1;
    return ADebut >= 0 && AFin >= ADebut;
}

} // namespace

void PeindreMetaCellule(TMetaInfosCell& M, TCanvas& ACanvas, IPeintreMatrice& APeintre) {
    if (!M.FInitialized || M.FPositionCell.X < 0) return;
    TPen& stylo = *ACanvas.Pen();
    if (M.FWidthVert > 0) {
        stylo.SetWidth(M.FWidthVert);
        stylo.SetColor(M.FColorVert);
        Tracer(ACanvas, M.FTabRightVertPoints);
        Tracer(ACanvas, M.FTabLeftVertPoints);
    }
    if (M.FWidthHorz > 0) {
        stylo.SetWidth(M.FWidthHorz);
        stylo.SetColor(M.FColorHorz);
        Tracer(ACanvas, M.FTabHorzPoints);
    }
    TBrush& pinceau = *ACanvas.Brush();
    pinceau.SetStyle(bsSolid);
    pinceau.SetColor(M.FBrushColor);
    // The fill comes after the lines and covers any part of them inside the cell rectangle.
    ACanvas.FillRect(M.FCellRect);
    ACanvas.Font()->SetColor(M.FFontColor);
    APeintre.DessinerContenu(M);
}

void PeindreMatrice(TypeStructPaint& S, TCanvas& ACanvas, IPeintreMatrice& APeintre) {
    int32_t f0, f1, h0, h1, d0, d1, b0, b1, v0, v1;
    Plage(S, cmLeftFixed, f0, f1);
    Plage(S, cmHorzNormal, h0, h1);
    const bool droite = Plage(S, cmRightFixed, d0, d1);
    const bool bas = Plage(S, cmBottomFixed, b0, b1);
    const bool donnees = Plage(S, cmVertNormal, v0, v1);
    // The fixed and scrolling columns are one run of positions from 0.
    const int32_t finCentre = std::max(f1, h1);
    // Bottom rows wait for the last pass; with 10 visible rows and b0 = 8, this pass paints rows 0
    // to 7.
    const int32_t premiereBas = bas ? b0 : S.FNbRowsVisible;
    for (int32_t l = 0; l < premiereBas; ++l) {
        TLigneMetaInfosCells& ligne = S.FMatricesInfosCells[l];
        if (donnees && l >= v0 && l <= v1 && finCentre >= 0) {
            const TListCoord premiere{ligne[0].FPositionCell.X, S.FListYToRow[size_t(l)]};
            // The owner is told of the line before its cells are painted, so their content can
            // read the matching record.
            if (l == v0)
                APeintre.PremiereLigneDonnees(premiere);
            else
                APeintre.LigneDonneesSuivante(premiere);
        }
        for (int32_t j = 0; j <= finCentre; ++j)
            PeindreMetaCellule(ligne[j], ACanvas, APeintre);
    }
    APeintre.FinCouche(0);
    // This pass takes in the bottom rows too, so their right cells belong to layer 1, not 2.
    if (droite)
        for (int32_t l = 0; l < S.FNbRowsVisible; ++l)
            for (int32_t j = d0; j <= d1; ++j)
                PeindreMetaCellule(S.FMatricesInfosCells[l][j], ACanvas, APeintre);
    APeintre.FinCouche(1);
    if (bas)
        for (int32_t l = b0; l <= b1; ++l)
            for (int32_t j = 0; j <= finCentre; ++j)
                PeindreMetaCellule(S.FMatricesInfosCells[l][j], ACanvas, APeintre);
    APeintre.FinCouche(2);
    if (donnees && finCentre >= 0) APeintre.FinLignesDonnees();
}

int32_t LargeurColonnes(const TypeStructPaint& S) {
    return S.FPositions.empty() ? 0
                                : S.FPositions.back().Droite + S.FDrawInfo.EffectiveHorzLineWidth;
}

int32_t BasLignes(const TypeStructPaint& S) {
    return S.FLignes.empty() ? 0 : S.FLignes.back().Bas;
}

int32_t BornerDimension(int64_t ATaille) {
    // Clamping happens in 64 bits, before the narrowing: 70000 gives 65535 and -5 gives 0.
    return int32_t(std::clamp<int64_t>(ATaille, 0, kTailleMaxBitmap));
}

} // namespace PeintureListe
