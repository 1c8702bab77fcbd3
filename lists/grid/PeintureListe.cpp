#include "lists/grid/PeintureListe.h"

#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"

#include <algorithm>

namespace PeintureListe {

namespace {

constexpr int32_t kTailleMaxBitmap = 65535;

void Tracer(TCanvas& ACanvas, const std::vector<TPoint>& APoints) {
    if (APoints.size() >= 2) ACanvas.Polyline(APoints);
}

// A record's content: a split cell part by part, any other kind by its display text.
void DessinerCellule(TypeInfosCell& ACellule, TListOrmelDrawState AEtat, TColor APolice,
                     TPeintresCellules& APeintres) {
    if (!ACellule.FSplittedCells.empty()) {
        for (TypeInfosCell& sous : ACellule.FSplittedCells)
            DessinerCellule(sous, AEtat, APolice, APeintres);
        return;
    }
    if (!ACellule.Initialized()) return;
    const TColor couleur = ACellule.FFontColor != 0 && !AEtat.Contient(gdSelected)
                               ? APeintres.CouleurPoliceEtat(AEtat, ACellule.FFontColor)
                               : APolice;
    String construit;
    const String* texte = ACellule.TexteDirect();
    if (!texte) texte = &(construit = ACellule.ToString(iceDefault));
    APeintres.DrawStdCell(ACellule.FCellRect, *texte, AEtat, ACellule.FTxtHAlign,
                          ACellule.FFontStyle, couleur, bsClear, ACellule.FVAlign);
}

// A title cell: the long title when it fits, else the short one.
void DessinerTitre(TMetaInfosCell& M, TCanvas& ACanvas, TPeintresCellules& APeintres) {
    const TAbstractInfoColonne& colonne = *M.FInfoCol;
    const String* titre = &colonne.TitreLong;
    ACanvas.Font()->SetStyle(colonne.StylePolice);
    if (titre->empty() ||
        (!colonne.TitreCourt.empty() &&
         ACanvas.TextWidth(*titre) + 2 * APeintres.MargeCellule() > M.FCellRect.Width()))
        titre = &colonne.TitreCourt;
    APeintres.DrawFixedCell(M.FCellRect, *titre, M.FState, taLeftJustify, colonne.StylePolice,
                            M.FFontColor, bsClear, taVerticalCenter);
}

} // namespace

void PeindreMetaCellule(TMetaInfosCell& M, const TypeParametresStructPaint& P, TCanvas& ACanvas,
                        TPeintresCellules& APeintres) {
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
    ACanvas.FillRect(M.FCellRect);
    ACanvas.Font()->SetColor(M.FFontColor);
    if (!M.FInfoCol) return;

    const int32_t row = M.FPositionCell.Y;
    const int32_t fixedRows = P.Geometrie->FixedRows;
    if (M.FCadran == cCentral && row < fixedRows) {
        // The creation line's caption is the creation line's own painting.
        if (P.OrmelOptions.Contient(AvecCreation) && row == fixedRows - 1) return;
        if (M.FInfosCell.Initialized())
            DessinerCellule(M.FInfosCell, M.FState, M.FFontColor, APeintres);
        else
            DessinerTitre(M, ACanvas, APeintres);
        return;
    }
    if (M.FInfosCell.Initialized() || !M.FInfosCell.FSplittedCells.empty()) {
        DessinerCellule(M.FInfosCell, M.FState, M.FFontColor, APeintres);
        return;
    }
    // A grouping line without a record of its own shows the line's text.
    if (M.FInfosCumul.Initialized || !M.FInfosCumul.Texte.empty())
        APeintres.DrawStdCell(M.FCellRect, M.FInfosCumul.Texte, M.FState, taLeftJustify, {},
                              M.FFontColor, bsClear, taVerticalCenter);
}

void PeindreMatrice(TypeStructPaint& S, const TypeParametresStructPaint& P, TCanvas& ACanvas,
                    TPeintresCellules& APeintres) {
    const auto plage = [&](TypeCadranMatrix ACadran, int32_t& ADebut, int32_t& AFin) {
        ADebut = S.FCadranMatrice.GetLimite(ACadran, lDebut);
        AFin = S.FCadranMatrice.GetLimite(ACadran, lFin);
        if (ADebut < 0) AFin = -1;
    };
    int32_t f0, f1, h0, h1, d0, d1, b0, b1;
    plage(cmLeftFixed, f0, f1);
    plage(cmHorzNormal, h0, h1);
    plage(cmRightFixed, d0, d1);
    plage(cmBottomFixed, b0, b1);
    // The fixed and scrolling columns are one run of positions from 0.
    const int32_t finCentre = std::max(f1, h1);
    const int32_t premiereBas = b0 >= 0 ? b0 : S.FNbRowsVisible;
    for (int32_t l = 0; l < premiereBas; ++l)
        for (int32_t j = 0; j <= finCentre; ++j)
            PeindreMetaCellule(S.FMatricesInfosCells[l][j], P, ACanvas, APeintres);
    if (d0 >= 0)
        for (int32_t l = 0; l < S.FNbRowsVisible; ++l)
            for (int32_t j = d0; j <= d1; ++j)
                PeindreMetaCellule(S.FMatricesInfosCells[l][j], P, ACanvas, APeintres);
    if (b0 >= 0)
        for (int32_t l = b0; l <= b1; ++l)
            for (int32_t j = 0; j <= finCentre; ++j)
                PeindreMetaCellule(S.FMatricesInfosCells[l][j], P, ACanvas, APeintres);
}

void PeindreListe(TypeStructPaint& S, const TypeParametresStructPaint& P,
                  ISourceStructPaint& ASource, TPeintresCellules& APeintres, TBitmap& ABitmap,
                  const TFont* APolice) {
    APeintres.PrendreCouleurSelection();
    StructPaintListe::ConstruireStructure(S, P, ASource, APeintres);

    const TListOrmelDrawInfo& I = S.FDrawInfo;
    const int32_t lv = I.EffectiveHorzLineWidth;
    const int32_t lh = I.EffectiveVertLineWidth;
    const int32_t largeurColonnes = S.FPositions.empty() ? 0 : S.FPositions.back().Droite + lv;
    const int32_t largeur = std::clamp(std::max(I.ListWidth, largeurColonnes), 0, kTailleMaxBitmap);
    const int32_t hauteur = std::clamp(I.ListHeight, 0, kTailleMaxBitmap);
    ABitmap.SetSize(largeur, hauteur);
    if (largeur == 0 || hauteur == 0) return;
    TCanvas& canvas = *ABitmap.Canvas();
    if (APolice) canvas.Font()->Assign(const_cast<TFont*>(APolice));
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(P.CouleurFond);
    canvas.FillRect(TRect{0, 0, largeur, hauteur});

    PeindreMatrice(S, P, canvas, APeintres);

    // Past the columns and below the rows: the background, over what cells widened into.
    const int32_t bas = S.FLignes.empty() ? 0 : S.FLignes.back().Bas;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(P.CouleurFond);
    if (largeurColonnes < I.ListWidth) canvas.FillRect(TRect{largeurColonnes, 0, I.ListWidth, bas});
    const int32_t sousLignes = S.FLignes.empty() ? 0 : bas + lh;
    if (sousLignes < I.ListHeight) canvas.FillRect(TRect{0, sousLignes, largeur, I.ListHeight});
    canvas.Brush()->SetStyle(bsClear);
    canvas.Brush()->SetColor(P.CouleurFond);
}

} // namespace PeintureListe
