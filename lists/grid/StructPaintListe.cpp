/*
 * Turns the geometry of a grid into a matrix of cells ready to be painted. ConstruireStructure
 * computes the draw info, NumeroterStructure lays out the visible positions and lines,
 * ConstruireConsignes attaches columns and borders, and TConstructeur fills the cells block by
 * block. The steps share one TypeStructPaint and each reads what the former ones wrote, so their
 * order is fixed. Cells are addressed by visible line and position, not by grid row and column;
 * FListYToRow and FPositions translate. The quadrants are ranges of these indexes, with -1 for an
 * empty one.
 */
#include "lists/grid/StructPaintListe.h"

#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <algorithm>

namespace StructPaintListe {

namespace {

constexpr TListOrmelDrawState kEtatFixe{gdFixed, gdNotEditable};

// Back to an empty record; the borders set by the instructions stay.
void ViderCellule(TypeInfosCell& ACellule) {
    const TypeCellBorders bords = ACellule.Borders;
    ACellule = TypeInfosCell();
    ACellule.Borders = bords;
}

// The start is tested first, because an empty quadrant has -1 as both limits.
bool DansCadran(const TypeStructPaint& S, TypeCadranMatrix ACadran, int32_t AIndice) {
    const int32_t debut = S.FCadranMatrice.GetLimite(ACadran, lDebut);
    return debut >= 0 && AIndice >= debut && AIndice <= S.FCadranMatrice.GetLimite(ACadran, lFin);
}

// Limits are inclusive: a start of 3 and a count of 4 give 3 to 6.
void Limites(TypeStructPaint& S, TypeCadranMatrix ACadran, int32_t ADebut, int32_t ANombre) {
    if (ANombre > 0)
        S.FCadranMatrice.SetLimites(ACadran, ADebut, ADebut + ANombre - 1);
    else
        S.FCadranMatrice.SetLimites(ACadran, -1, -1);
}

// Fills the matrix block by block.
class TConstructeur {
public:
    // LV is read from EffectiveHorzLineWidth and LH from EffectiveVertLineWidth, because each
    // width is measured along the axis it takes space on. NumeroterStructure pairs them the same
    // way; the two must agree, or the lines would no longer fit the gaps between cells.
    TConstructeur(TypeStructPaint& AStruct, const TypeParametresStructPaint& AParametres,
                  ISourceStructPaint& ASource, TPeintresCellules& APeintres)
        : S(AStruct), P(AParametres), G(*AParametres.Geometrie), Src(ASource), Pe(APeintres),
          LV(AStruct.FDrawInfo.EffectiveHorzLineWidth),
          LH(AStruct.FDrawInfo.EffectiveVertLineWidth) {}

    // LireLignes comes first because each cell copies its line's number. PeindreSelection must
    // follow block 4, whose colours it replaces, and PostTraitement replaces colours set by
    // several blocks. Composite cells are laid out last, once merging and widening have settled
    // the rectangles.
    void Construire() {
        LireLignes();
        const TListOrmelDrawState aucun{};
        BlocCentral(cmLeftFixed, cmTopFixed, kEtatFixe, true);
        BlocCentral(cmHorzNormal, cmTopFixed, kEtatFixe, true);
        BlocCentral(cmLeftFixed, cmVertNormal, kEtatFixe, true);
        BlocCentral(cmHorzNormal, cmVertNormal, aucun, false);
        PeindreSelection();
        BlocFixeDroite();
        BlocFixeBas();
        BlocCoin();
        PostTraitement();
        DisposerComposites();
    }

private:
    bool Option(TListOption AOption) const { return G.Options.Contient(AOption); }
    // Rows from RowCount upwards stand for the owner's fixed bottom rows and are no data.
    bool EstDonnee(int32_t ARow) const { return ARow >= G.FixedRows && ARow < G.RowCount; }
    TMetaInfosCell& Cellule(int32_t ALigne, int32_t APosition) {
        return S.FMatricesInfosCells[ALigne][APosition];
    }
    // False for an empty quadrant; the limits are then not to be used as indexes.
    bool Plage(TypeCadranMatrix ACadran, int32_t& ADebut, int32_t& AFin) const {
        ADebut = S.FCadranMatrice.GetLimite(ACadran, lDebut);
        AFin = S.FCadranMatrice.GetLimite(ACadran, lFin);
        return ADebut >= 0 && AFin >= ADebut;
    }

    // The element number and grouping record of every data line, once.
    void LireLignes() {
        for (int32_t l = 0; l < S.FNbRowsVisible; ++l) {
            TypeStructPaint::TypeLigne& ligne = S.FLignes[size_t(l)];
            ligne.Numero = 0;
            ligne.AvecCumul = false;
            LibererInfosCumul(ligne.Cumul);
            const int32_t row = S.FListYToRow[size_t(l)];
            if (!EstDonnee(row)) continue;
            ligne.Numero = Src.NumeroALaLigne(row - G.FixedRows + 1);
            if (ligne.Numero != 0) ligne.AvecCumul = Src.InfoCumul(ligne.Numero, ligne.Cumul);
        }
    }

    // What every meta cell of a block starts with.
    TMetaInfosCell& Commencer(int32_t ALigne, int32_t APosition, int32_t ACol, int32_t ARow,
                              TOrmelDrawState ABande, TListOrmelDrawState AEtat,
                              TypeCadran ACadran) {
        const TypeStructPaint::TypePosition& pos = S.FPositions[size_t(APosition)];
        const TypeStructPaint::TypeLigne& ligne = S.FLignes[size_t(ALigne)];
        TMetaInfosCell& m = Cellule(ALigne, APosition);
        // Later passes skip cells without this mark, such as the corner positions that BlocCoin
        // leaves out.
        m.FInitialized = true;
        m.AssignPosCellRect(ACol, ARow, TRect{pos.Gauche, ligne.Haut, pos.Droite, ligne.Bas});
        m.FAlternance = ABande;
        m.FState = AEtat;
        m.FCadran = ACadran;
        m.FNumeroArticle = ligne.Numero;
        m.FLeftCol = m.FRightCol = m.FPropagateToJ = ACol;
        m.FInfoCol = pos.InfoCol;
        // The borders were settled by ConstruireConsignes. They go in before the column fills the
        // record, and ViderCellule keeps them if that record is thrown away.
        m.FInfosCell.Borders = S.FTabConsignes[size_t(APosition)];
        return m;
    }

    // The band look of a record marked so and the look of a record that cannot be edited.
    void EtatCellule(TMetaInfosCell& M) const {
        // Only a record that asks for it gets the band look; an EtatCellule above 7 adds no state.
        if (M.FInfosCell.Alterne) {
            // State 0 would be gdSelected: every such cell would look selected. It stands for
            // the line's band instead.
            if (P.EtatCellule == 0)
                M.FState.Inclure(M.FAlternance);
            else if (P.EtatCellule <= 7)
                M.FState.Inclure(static_cast<TOrmelDrawState>(P.EtatCellule));
        }
        if (M.FInfosCell.NonEditable) M.FState.Inclure(gdNotEditable);
    }

    // Both colours follow from FState, so this must run after the last change of state. A font
    // colour of 0 in the record counts as no request and is passed on as clNone.
    void Couleurs(TMetaInfosCell& M) const {
        M.FBrushColor = Pe.CouleurFondEtat(M.FState);
        const TColor demandee = M.FInfosCell.FFontColor != 0 ? M.FInfosCell.FFontColor : clNone;
        M.FFontColor = Pe.CouleurPoliceEtat(M.FState, demandee);
    }

    // The right and bottom lines of a cell; a list breaker first gives up the gap the owner
    // paints at its right.
    void DefinirTraits(TMetaInfosCell& M, bool AVerticale, bool AHorizontale, TColor ACouleur) {
        // StructPaintListe::DefinirTraitsCellule writes only the lines it is asked to draw.
        // Clearing first leaves a width of 0 for a line that is not drawn, and Elargir reads that
        // 0 as free space to grow over.
        M.FTabRightVertPoints.clear();
        M.FTabHorzPoints.clear();
        M.FWidthVert = 0;
        M.FWidthHorz = 0;
        // A line needs the grid option, a positive width and the cell's own border. Half the width
        // centres it in the gap: for a width of 3 its points lie 1 pixel past the cell's edge.
        StructPaintListe::DefinirTraitsCellule(
            M, LV, LH, AVerticale && LV > 0 && M.FInfosCell.Borders.Contient(cbRight),
            AHorizontale && LH > 0 && M.FInfosCell.Borders.Contient(cbBottom), ACouleur, LV / 2,
            LH / 2, P.LargeurSeparateur);
    }

    // The line along the left edge of a cell that follows a list breaker.
    void SeparateurGauche(TMetaInfosCell& M, int32_t APosition) {
        M.FTabLeftVertPoints.clear();
        if (APosition == 0) return;
        // The neighbour is the previous visible position, whatever its quadrant, so the first
        // scrolling cell also sees a breaker among the fixed columns.
        const TAbstractInfoColonne* avant = S.FPositions[size_t(APosition) - 1].InfoCol;
        if (!avant || !avant->IsListBreaker()) return;
        M.FTabLeftVertPoints.push_back(TPoint{M.FCellRect.Left, M.FCellRect.Top});
        M.FTabLeftVertPoints.push_back(TPoint{M.FCellRect.Left, M.FCellRect.Bottom + LV});
    }

    // The record of a cell of a data line: from the line's grouping record when the column
    // completes it, else from the column.
    void RemplirDonnee(TMetaInfosCell& M, const TypeStructPaint::TypeLigne& ALigne) {
        if (!M.FInfoCol) return;
        if (ALigne.AvecCumul) {
            M.FInfosCumul = ALigne.Cumul;
            // When the column declines, both records are emptied so that nothing it may have
            // written stays. The cell is then left blank with its borders: GetInfosCell is asked
            // only on lines without a grouping record, whereas BlocFixeDroite falls back on the
            // column.
            if (!M.FInfoCol->CompleterInfosCumul(ALigne.Numero, M.FInfosCumul, M.FInfosCell)) {
                LibererInfosCumul(M.FInfosCumul);
                ViderCellule(M.FInfosCell);
            }
        } else {
            M.FResultatGetInfosCell =
                M.FInfoCol->GetInfosCell(ALigne.Numero, M.FState, M.FInfosCell);
            EtatCellule(M);
        }
        // The record carries its own copy of the rectangle; Fusionner and Elargir must refresh it
        // whenever they change the cell's.
        M.FInfosCell.FCellRect = M.FCellRect;
        M.FInfosCell.FCellPos = TPoint{M.FPositionCell.X, M.FPositionCell.Y};
    }

    // A merged cell covers the next positions of its quadrant: they stay used, with no column,
    // and take its borders.
    int32_t Fusionner(TMetaInfosCell& M, int32_t ALigne, int32_t APosition, int32_t AFin) {
        // Returns the last position covered, or APosition itself without a merge, so that the
        // caller can go on after it.
        if (!P.FusionCellules || M.FInfosCell.ColSpan <= 1) return APosition;
        // The span is cut at the end of the quadrant: from position 4 with a span of 3 and AFin 5,
        // min(5, 6) gives 5, and only position 5 is covered.
        const int32_t derniere = std::min(AFin, APosition + M.FInfosCell.ColSpan - 1);
        for (int32_t k = APosition + 1; k <= derniere; ++k) {
            TMetaInfosCell& couverte = Cellule(ALigne, k);
            couverte.FInitialized = true;
            const TypeStructPaint::TypePosition& pos = S.FPositions[size_t(k)];
            // Column -1 marks a covered cell. Elargir relies on it to find the first cell after
            // the span.
            couverte.AssignPosCellRect(
                -1, M.FPositionCell.Y,
                TRect{pos.Gauche, M.FCellRect.Top, pos.Droite, M.FCellRect.Bottom});
            couverte.FState = M.FState;
            couverte.FAlternance = M.FAlternance;
            couverte.FCadran = M.FCadran;
            couverte.FInfosCell.Borders = M.FInfosCell.Borders;
            couverte.FBrushColor = M.FBrushColor;
            couverte.FFontColor = M.FFontColor;
            couverte.FWidthVert = couverte.FWidthHorz = 0;
            couverte.FTabRightVertPoints.clear();
            couverte.FTabHorzPoints.clear();
            couverte.FTabLeftVertPoints.clear();
        }
        // The rectangle now runs to the right edge of the last covered position, including the
        // gaps for the lines in between.
        const TypeStructPaint::TypePosition& fin = S.FPositions[size_t(derniere)];
        M.FCellRect.Right = fin.Droite;
        M.FInfosCell.FCellRect = M.FCellRect;
        M.FRightCol = M.FPropagateToJ = fin.Col;
        return derniere;
    }

    // Blocks 1 to 4: fixed and scrolling columns of the title and scrolling rows.
    void BlocCentral(TypeCadranMatrix ACols, TypeCadranMatrix ARows, TListOrmelDrawState ABase,
                     bool AFixe) {
        int32_t c0, c1, l0, l1;
        if (!Plage(ACols, c0, c1) || !Plage(ARows, l0, l1)) return;
        const bool verticales = Option(AFixe ? goFixedVertLine : goVertLine);
        const bool horizontales = Option(AFixe ? goFixedHorzLine : goHorzLine);
        const TColor couleur = AFixe ? P.CouleurTraitFixe : P.CouleurTrait;
        const bool sansSelection = P.OrmelOptions.Contient(SansSelection);
        const bool parCellule = Option(goCellSelect);
        for (int32_t l = l0; l <= l1; ++l) {
            // Bands alternate from the block's first visible line and not from the row number, so
            // the band of a row depends on the scroll position.
            const TOrmelDrawState bande = (l - l0) % 2 == 0 ? gdAlternate1 : gdAlternate2;
            const int32_t row = S.FListYToRow[size_t(l)];
            const TypeStructPaint::TypeLigne& ligne = S.FLignes[size_t(l)];
            const bool donnee = EstDonnee(row);
            for (int32_t j = c0; j <= c1; ++j) {
                const int32_t col = S.FPositions[size_t(j)].Col;
                TMetaInfosCell& m = Commencer(l, j, col, row, bande, ABase, cCentral);
                // The selection enters the state before the record is filled, because GetInfosCell
                // is given that state. The cell being edited is not marked as selected, and only
                // data rows can be.
                if (donnee && !sansSelection && !Src.EstCelluleEnEdition(col, row)) {
                    // With goCellSelect each cell is asked for by its coordinates; otherwise the
                    // whole line is asked for by its number, counted from 1.
                    const bool choisie =
                        parCellule ? Src.CelluleSelectionnee(TListCoord{col, row})
                                   : Src.LigneSelectionnee(Cardinal(row - G.FixedRows + 1));
                    if (choisie) m.FState.Inclure(gdSelected);
                }
                if (m.FInfoCol && !m.FInfoCol->GetEditable()) m.FState.Inclure(gdNotEditable);
                if (donnee) RemplirDonnee(m, ligne);
                // The order matters from here on: Fusionner copies the final colours to the
                // covered cells, and DefinirTraits needs the rectangle already widened by the
                // merge to put the line at its right end.
                Couleurs(m);
                const int32_t fin = Fusionner(m, l, j, c1);
                SeparateurGauche(m, j);
                DefinirTraits(m, verticales, horizontales, couleur);
                // Resumes after the span; starting a covered position again would undo the merge.
                j = fin;
            }
        }
        // Runs once the whole block is filled, because each cell looks at its right and lower
        // neighbours.
        Elargir(c0, c1, l0, l1);
    }

    // After block 4: the selection colour on every selected cell.
    void PeindreSelection() {
        // Only the scrolling columns of the scrolling rows are concerned; selected cells in the
        // fixed columns keep the colours of their state. A font colour asked for by the record
        // gives way here too.
        int32_t c0, c1, l0, l1;
        if (!Plage(cmHorzNormal, c0, c1) || !Plage(cmVertNormal, l0, l1)) return;
        for (int32_t l = l0; l <= l1; ++l)
            for (int32_t j = c0; j <= c1; ++j) {
                TMetaInfosCell& m = Cellule(l, j);
                if (!m.FInitialized || !m.FState.Contient(gdSelected)) continue;
                m.FBrushColor = Pe.FCouleurSelection;
                m.FFontColor = clHighlightText;
            }
    }

    // The creation line is the last fixed row: with 2 fixed rows it is row 1.
    bool EstLigneCreation(int32_t ARow) const {
        return P.OrmelOptions.Contient(AvecCreation) && ARow == G.FixedRows - 1;
    }

    // Block 5: the owner's fixed right columns, on the title rows then on the scrolling rows.
    void BlocFixeDroite() {
        // The two parts are filled apart because they ask the column for different records: a
        // title on the fixed rows, the element's own content on the scrolling rows.
        int32_t c0, c1;
        if (!Plage(cmRightFixed, c0, c1)) return;
        const bool verticales = Option(goFixedVertLine);
        const bool horizontales = Option(goFixedHorzLine);
        int32_t l0, l1;
        if (Plage(cmTopFixed, l0, l1)) {
            for (int32_t l = l0; l <= l1; ++l) {
                const int32_t row = S.FListYToRow[size_t(l)];
                const TOrmelDrawState bande = (l - l0) % 2 == 0 ? gdAlternate1 : gdAlternate2;
                for (int32_t j = c0; j <= c1; ++j) {
                    TMetaInfosCell& m =
                        Commencer(l, j, S.FPositions[size_t(j)].Col, row, bande, kEtatFixe, cRight);
                    // On the creation line the column is not asked for anything; the cell gets its
                    // colour directly.
                    if (EstLigneCreation(row)) {
                        m.FBrushColor = P.CouleurLigneCreation;
                        m.FFontColor = Pe.CouleurPoliceEtat(m.FState, clNone);
                    } else {
                        if (m.FInfoCol)
                            m.FResultatGetInfosCell =
                                m.FInfoCol->GetTitleInfosCellAtypique(row, m.FState, m.FInfosCell);
                        Couleurs(m);
                    }
                    m.FInfosCell.FCellRect = m.FCellRect;
                    DefinirTraits(m, verticales, horizontales, P.CouleurTraitFixe);
                }
            }
            Elargir(c0, c1, l0, l1);
        }
        if (Plage(cmVertNormal, l0, l1)) {
            for (int32_t l = l0; l <= l1; ++l) {
                const int32_t row = S.FListYToRow[size_t(l)];
                const TypeStructPaint::TypeLigne& ligne = S.FLignes[size_t(l)];
                const TOrmelDrawState bande = (l - l0) % 2 == 0 ? gdAlternate1 : gdAlternate2;
                for (int32_t j = c0; j <= c1; ++j) {
                    TMetaInfosCell& m =
                        Commencer(l, j, S.FPositions[size_t(j)].Col, row, bande, kEtatFixe, cRight);
                    bool finLigne = false;
                    if (m.FInfoCol) {
                        bool cumul = false;
                        if (ligne.AvecCumul) {
                            m.FInfosCumul = ligne.Cumul;
                            // The grouping record serves only below the deepest level. A line with
                            // FLevel equal to FLevelMax goes through the column, like a line
                            // without grouping.
                            cumul = m.FInfoCol->CompleterInfosCumul(ligne.Numero, m.FInfosCumul,
                                                                    m.FInfosCell) &&
                                    m.FInfosCumul.FLevel < m.FInfosCumul.FLevelMax;
                        }
                        if (cumul) {
                            const TypeDessinCumul dessin = m.FInfosCumul.DessinCumul;
                            if (dessin == dcLigne || dessin == dcTitre) {
                                // A grouping line or title stretches over the remaining right
                                // columns, and the loop stops after it because no other cell is to
                                // be started under it.
                                m.FCellRect.Right = S.FPositions[size_t(c1)].Droite;
                                finLigne = true;
                            }
                        } else {
                            // The grouping attempt may have filled both records, so they are
                            // emptied before the column writes its own content.
                            LibererInfosCumul(m.FInfosCumul);
                            ViderCellule(m.FInfosCell);
                            m.FResultatGetInfosCell = m.FInfoCol->GetFixedInfosCell(
                                ligne.Numero, fckFixedRightCol, row, m.FState, m.FInfosCell);
                            EtatCellule(m);
                        }
                    }
                    // Taken after the possible stretch, so that the record carries the final
                    // width.
                    m.FInfosCell.FCellRect = m.FCellRect;
                    m.FInfosCell.FCellPos = TPoint{m.FPositionCell.X, row};
                    Couleurs(m);
                    DefinirTraits(m, verticales, horizontales, P.CouleurTraitFixe);
                    if (finLigne) break;
                }
            }
            Elargir(c0, c1, l0, l1);
        }
    }

    // Block 6: the owner's fixed bottom rows across the fixed and the scrolling columns.
    void BlocFixeBas() {
        int32_t l0, l1;
        if (!Plage(cmBottomFixed, l0, l1)) return;
        int32_t f0, f1, h0, h1;
        const bool fixes = Plage(cmLeftFixed, f0, f1);
        const bool centre = Plage(cmHorzNormal, h0, h1);
        if (!fixes && !centre) return;
        // Fixed and scrolling columns occupy consecutive positions, so one run covers both; when
        // one of the two is empty the other gives both ends.
        const int32_t c0 = fixes ? f0 : h0;
        const int32_t c1 = centre ? h1 : f1;
        for (int32_t l = l0; l <= l1; ++l) {
            const int32_t row = S.FListYToRow[size_t(l)];
            // The column receives the rank among the bottom rows, from 0: with a RowCount of 20,
            // row 21 is index 1.
            const int32_t indice = row - G.RowCount;
            const TOrmelDrawState bande = (l - l0) % 2 == 0 ? gdAlternate1 : gdAlternate2;
            for (int32_t j = c0; j <= c1; ++j) {
                // The state is chosen for each position, since the run crosses from the fixed to
                // the scrolling columns.
                const bool fixe = DansCadran(S, cmLeftFixed, j);
                TMetaInfosCell& m = Commencer(l, j, S.FPositions[size_t(j)].Col, row, bande,
                                              fixe ? kEtatFixe : TListOrmelDrawState{}, cBottom);
                if (m.FInfoCol) {
                    if (!fixe && !m.FInfoCol->GetEditable()) m.FState.Inclure(gdNotEditable);
                    // No element belongs to a bottom row, so the number passed is 0.
                    m.FResultatGetInfosCell = m.FInfoCol->GetFixedInfosCell(
                        0, fckFixedBottomRow, indice, m.FState, m.FInfosCell);
                    EtatCellule(m);
                }
                m.FInfosCell.FCellRect = m.FCellRect;
                Couleurs(m);
                DefinirTraits(m, Option(goFixedVertLine), Option(goFixedHorzLine),
                              P.CouleurTraitFixe);
            }
        }
        Elargir(c0, c1, l0, l1);
    }

    // Block 7: the corner of the fixed right columns that span the fixed bottom rows.
    void BlocCoin() {
        int32_t c0, c1, l0, l1;
        if (!Plage(cmRightFixed, c0, c1) || !Plage(cmBottomFixed, l0, l1)) return;
        for (int32_t l = l0; l <= l1; ++l) {
            const int32_t row = S.FListYToRow[size_t(l)];
            const TOrmelDrawState bande = (l - l0) % 2 == 0 ? gdAlternate1 : gdAlternate2;
            for (int32_t j = c0; j <= c1; ++j) {
                // For these positions Col is the rank among the owner's right columns, as set by
                // NumeroterStructure, and not a grid column.
                const int32_t indice = S.FPositions[size_t(j)].Col;
                // A column that does not reach down over the bottom rows leaves its corner
                // position unstarted.
                if (!Src.ColonneFixeDroiteSurBas(indice)) continue;
                TMetaInfosCell& m = Commencer(l, j, indice, row, bande, kEtatFixe, cFooter);
                if (m.FInfoCol)
                    m.FResultatGetInfosCell = m.FInfoCol->GetFixedInfosCell(
                        0, fckFooter, row - G.RowCount, m.FState, m.FInfosCell);
                m.FInfosCell.FCellRect = m.FCellRect;
                m.FBrushColor = Pe.CouleurFondEtat(m.FState);
                m.FFontColor = P.CouleurTrait;
                DefinirTraits(m, Option(goFixedVertLine), Option(goFixedHorzLine),
                              P.CouleurTraitFixe);
            }
        }
        Elargir(c0, c1, l0, l1);
    }

    // A cell grows over the line at its right or below it when that line is not drawn.
    void Elargir(int32_t c0, int32_t c1, int32_t l0, int32_t l1) {
        // Each block calls this once for its own range. A second call on the same cells would add
        // the line widths again.
        for (int32_t l = l0; l <= l1; ++l)
            for (int32_t j = c0; j <= c1; ++j) {
                TMetaInfosCell& m = Cellule(l, j);
                if (!m.FInitialized) continue;
                const TypeCellBorders bords = m.FInfosCell.Borders;
                // The next cell of a merged one is the one after its span.
                int32_t k = j + 1;
                while (k <= c1 && Cellule(l, k).FInitialized && Cellule(l, k).FPositionCell.X < 0)
                    ++k;
                // The neighbour has a say too: a cell whose own right line is set still grows over
                // it when the next cell has no left border. The same holds downwards with the top
                // border of the cell below.
                const bool suivanteSansGauche = k <= c1 && Cellule(l, k).FInitialized &&
                                                !Cellule(l, k).FInfosCell.Borders.Contient(cbLeft);
                const bool dessousSansHaut = l < l1 && Cellule(l + 1, j).FInitialized &&
                                             !Cellule(l + 1, j).FInfosCell.Borders.Contient(cbTop);
                // With LV 1 and a right edge at 80, a cell without a right line ends at 81, which
                // leaves no strip of background between the two cells.
                if (!bords.Contient(cbRight) || suivanteSansGauche || m.FWidthVert == 0)
                    m.FCellRect.Right += LV;
                if (!bords.Contient(cbBottom) || dessousSansHaut || m.FWidthHorz == 0)
                    m.FCellRect.Bottom += LH;
                m.FInfosCell.FCellRect = m.FCellRect;
            }
    }

    // Works on colours already set by the blocks, so it has to come after them.
    void PostTraitement() {
        // The column of the selection check boxes shows on the background, with no line below.
        if (P.AvecCocheSelection && S.FNBColsVisible > 0 && S.FPositions[0].Col == 0 &&
            S.FPositions[0].InfoCol)
            for (int32_t l = 0; l < S.FNbRowsVisible; ++l) {
                TMetaInfosCell& m = Cellule(l, 0);
                if (!m.FInitialized) continue;
                m.FBrushColor = P.CouleurFond;
                m.FWidthHorz = 0;
                m.FTabHorzPoints.clear();
            }
        int32_t l0, l1;
        if (!Plage(cmTopFixed, l0, l1)) return;
        const bool creation = P.OrmelOptions.Contient(AvecCreation);
        for (int32_t l = l0; l <= l1; ++l) {
            const int32_t row = S.FListYToRow[size_t(l)];
            const bool ligneCreation = creation && row == G.FixedRows - 1;
            if (creation && row > G.FixedRows - 1) continue;
            for (int32_t j = 0; j < S.FNBColsVisible; ++j) {
                TMetaInfosCell& m = Cellule(l, j);
                if (!m.FInitialized) continue;
                // The creation line is split by the left edge of each cell: with
                // GaucheLibelleCreation at 40, a cell starting at 0 takes the list's background
                // and one starting at 40 the creation colour. Other title cells lose the colours
                // they were given before.
                if (ligneCreation)
                    m.FBrushColor = m.FCellRect.Left < P.GaucheLibelleCreation
                                        ? P.CouleurFond
                                        : P.CouleurLigneCreation;
                else {
                    m.FBrushColor = Pe.Couleur(TPeintresCellules::ccFondTitre);
                    m.FFontColor = Pe.Couleur(TPeintresCellules::ccPoliceTitre);
                }
            }
        }
    }

    void DisposerComposites() {
        TCanvas* mesure = nullptr;
        for (int32_t l = 0; l < S.FNbRowsVisible; ++l)
            for (int32_t j = 0; j < S.FNBColsVisible; ++j) {
                TMetaInfosCell& m = Cellule(l, j);
                if (!m.FInitialized || m.FInfosCell.FSplittedCells.empty()) continue;
                // The canvas is asked for at the first composite cell and reused for the rest, so
                // a list without any does not request it.
                if (!mesure) mesure = Src.CanvasMesure();
                DisposerCelluleComposite(m.FInfosCell, m.FCellRect, mesure, Pe.MargeCellule());
            }
    }

    // The builder only refers to these objects. It lives for the single statement in
    // ConstruireStructure that creates it, and they must outlive it.
    TypeStructPaint& S;
    const TypeParametresStructPaint& P;
    const TypeGrilleGeometrie& G;
    ISourceStructPaint& Src;
    TPeintresCellules& Pe;
    const int32_t LV; // width of the vertical lines, taken horizontally
    const int32_t LH; // width of the horizontal lines, taken vertically
};

// A position without a column counts as fully bordered, so it does not make its neighbours give up
// a border.
TypeCellBorders BordsDe(const TAbstractInfoColonne* AColonne) {
    return AColonne ? AColonne->Borders : kQuatreBords;
}

} // namespace

// Takes a visible line and position, not a grid row and column. Null outside the matrix; the cell
// found may still be unstarted.
TMetaInfosCell* MetaCellule(TypeStructPaint& AStruct, int32_t ALigne, int32_t APosition) {
    if (ALigne < 0 || ALigne >= AStruct.FNbRowsVisible || APosition < 0 ||
        APosition >= AStruct.FNBColsVisible)
        return nullptr;
    return &AStruct.FMatricesInfosCells[ALigne][APosition];
}

// Needs S.FDrawInfo already computed for the same geometry, because every count and boundary below
// comes from it.
void NumeroterStructure(TypeStructPaint& S, const TypeParametresStructPaint& P) {
    const TypeGrilleGeometrie& G = *P.Geometrie;
    const TListOrmelDrawInfo& I = S.FDrawInfo;
    const int32_t lv = I.EffectiveHorzLineWidth;
    const int32_t lh = I.EffectiveVertLineWidth;
    S.FCadranMatrice.Reinitialiser();

    // Columns: the fixed ones, the scrolling ones from the left column to the last partly
    // visible one, then the owner's fixed right columns that show.
    const int32_t derniereFixe = I.FTabIndexCol[pcLeft][vPartielle];
    const int32_t nFixes = derniereFixe >= 0 ? derniereFixe + 1 : 0;
    const int32_t premiere = std::max(G.TopLeft.X, G.FixedCols);
    const int32_t derniere = I.FTabIndexCol[pcLeftCenter][vPartielle];
    // With 1 fixed column, a left column of 4 and a last partly visible column of 9, there are 9 -
    // 4 + 1 = 6 scrolling columns, at positions 1 to 6. The count is 0 when the last visible
    // column is still a fixed one.
    const int32_t nCentre =
        derniere >= premiere && derniere > derniereFixe ? derniere - premiere + 1 : 0;
    const int32_t nDroite0 = static_cast<int32_t>(G.LargeursFixesDroite.size());
    const int32_t premiereDroite = I.FTabIndexCol[pcRight][vPartielle];
    // The right columns disappear from the left: with 3 of them and a first visible rank of 1, 2
    // are shown.
    const int32_t nDroite = premiereDroite >= 0 ? nDroite0 - premiereDroite : 0;
    S.FNBColsVisible = nFixes + nCentre + nDroite;
    S.FPositions.resize(size_t(S.FNBColsVisible));
    int32_t x = 0;
    for (int32_t j = 0; j < nFixes; ++j) {
        auto& p = S.FPositions[size_t(j)];
        p.Col = j;
        p.Gauche = x;
        p.Droite = x + G.LargeurColonne(j);
        x = p.Droite + lv;
    }
    x = I.FixedBoundaryX;
    for (int32_t k = 0; k < nCentre; ++k) {
        auto& p = S.FPositions[size_t(nFixes + k)];
        p.Col = premiere + k;
        p.Gauche = x;
        p.Droite = x + G.LargeurColonne(p.Col);
        x = p.Droite + lv;
    }
    // The fixed right columns are laid from the right edge of their part leftwards.
    int32_t droite = I.CoinFixeDroitX;
    for (int32_t k = nDroite - 1; k >= 0; --k) {
        auto& p = S.FPositions[size_t(nFixes + nCentre + k)];
        p.Col = premiereDroite + k;
        p.Droite = droite;
        // A partly hidden column is cut at the boundary instead of running over the scrolling
        // part.
        p.Gauche = std::max(droite - G.LargeursFixesDroite[size_t(p.Col)], I.ListBoundaryX);
        droite = p.Gauche - lv;
    }
    // The three ranges follow one another without a gap: 2 fixed, 5 scrolling and 1 right column
    // give 0 to 1, 2 to 6 and 7 to 7. BlocFixeBas depends on this.
    Limites(S, cmLeftFixed, 0, nFixes);
    Limites(S, cmHorzNormal, nFixes, nCentre);
    Limites(S, cmRightFixed, nFixes + nCentre, nDroite);

    // Lines: the fixed rows, the scrolling rows from the top row to the last partly visible
    // one, then the owner's fixed bottom rows; rows of height 0 have no line.
    S.FListYToRow.clear();
    S.FLignes.resize(0);
    // Both lists grow together, so one line index serves for the row number and for the vertical
    // extent.
    const auto ajouter = [&](int32_t ARow, int32_t AHaut, int32_t AHauteur) {
        S.FListYToRow.push_back(ARow);
        auto& ligne = S.FLignes.emplace_back();
        ligne.Haut = AHaut;
        ligne.Bas = AHaut + AHauteur;
    };
    int32_t y = 0;
    int32_t nHaut = 0;
    for (int32_t r = 0; r < G.FixedRows && r < G.RowCount && y < P.HauteurClient; ++r) {
        const int32_t h = G.HauteurLigne(r);
        // A hidden row takes no line, so line and row numbers can drift apart; rows must be read
        // from FListYToRow.
        if (h <= 0) continue;
        ajouter(r, y, h);
        y += h + lh;
        ++nHaut;
    }
    Limites(S, cmTopFixed, 0, nHaut);
    int32_t nCentreLignes = 0;
    const int32_t derniereLigne = I.FTabIndexRow[plTopFixedCenter][vPartielle];
    y = I.FixedBoundaryY;
    for (int32_t r = std::max(G.TopLeft.Y, G.FixedRows); r <= derniereLigne && r < G.RowCount;
         ++r) {
        const int32_t h = G.HauteurLigne(r);
        if (h <= 0) continue;
        ajouter(r, y, h);
        y += h + lh;
        ++nCentreLignes;
    }
    Limites(S, cmVertNormal, nHaut, nCentreLignes);
    int32_t nBas = 0;
    const int32_t derniereBas = I.FTabIndexRow[plBottomFixed][vPartielle];
    y = I.ListBoundaryY;
    for (int32_t i = 0; i <= derniereBas && i < int32_t(G.HauteursFixesBas.size()); ++i) {
        const int32_t h = G.HauteursFixesBas[size_t(i)];
        if (h <= 0) continue;
        // Bottom rows are numbered on from RowCount, which keeps them apart from the data rows;
        // the blocks subtract RowCount to get the rank back.
        ajouter(G.RowCount + i, y, h);
        y += h + lh;
        ++nBas;
    }
    Limites(S, cmBottomFixed, nHaut + nCentreLignes, nBas);
    S.FNbRowsVisible = static_cast<int32_t>(S.FListYToRow.size());
    // Done last, when both dimensions are known.
    S.FMatricesInfosCells.Preparer(S.FNbRowsVisible, S.FNBColsVisible);
}

void ConstruireConsignes(TypeStructPaint& S, const TypeParametresStructPaint& P,
                         ISourceStructPaint& ASource) {
    const TypeGrilleGeometrie& G = *P.Geometrie;
    const int32_t n = S.FNBColsVisible;
    for (int32_t j = 0; j < n; ++j) {
        auto& p = S.FPositions[size_t(j)];
        // For right columns Col is a rank in the owner's own list, hence the separate lookup.
        p.InfoCol = DansCadran(S, cmRightFixed, j) ? ASource.ColonneFixeDroite(p.Col)
                                                   : ASource.ColonneVisible(p.Col);
    }
    S.FTabConsignes.resize(size_t(n));
    // A second loop, because the borders depend on the columns of both neighbours, which must all
    // be attached by now.
    for (int32_t j = 0; j < n; ++j) {
        TypeCellBorders bords = BordsDe(S.FPositions[size_t(j)].InfoCol);
        const bool fixe = DansCadran(S, cmLeftFixed, j) || DansCadran(S, cmRightFixed, j);
        const bool lignes = G.Options.Contient(fixe ? goFixedVertLine : goVertLine);
        // A column that has both side borders keeps them. Any other one drops the side where its
        // neighbour has no facing border: with only a left border, it loses it if the column
        // before has no right one. The neighbours' declared borders are read, not the adjusted
        // ones, so the direction of the loop does not matter.
        if (lignes && !(bords.Contient(cbLeft) && bords.Contient(cbRight))) {
            if (j > 0 && !BordsDe(S.FPositions[size_t(j) - 1].InfoCol).Contient(cbRight))
                bords.Exclure(cbLeft);
            if (j < n - 1 && !BordsDe(S.FPositions[size_t(j) + 1].InfoCol).Contient(cbLeft))
                bords.Exclure(cbRight);
        }
        S.FTabConsignes[size_t(j)] = bords;
    }
}

void ConstruireStructure(TypeStructPaint& S, const TypeParametresStructPaint& P,
                         ISourceStructPaint& ASource, TPeintresCellules& APeintres) {
    GeometrieListe::CalcDrawInfoXY(*P.Geometrie, S.FDrawInfo, P.LargeurClient, P.HauteurClient, 2);
    NumeroterStructure(S, P);
    ConstruireConsignes(S, P, ASource);
    TConstructeur(S, P, ASource, APeintres).Construire();
}

// Divides the cell among its sub-cells along FSens. For an extent of 200 and a margin of 5, a
// reference text 40 wide takes 50 and leaves 150; shares of 60 and 40 per cent then get 90 and 60,
// so the cuts fall at 50 and 140. Nested composites are laid out in turn.
void DisposerCelluleComposite(TypeInfosCell& C, const TRect& R, TCanvas* AMesure, int32_t AMarge) {
    const size_t n = C.FSplittedCells.size();
    if (n == 0) return;
    const bool horizontal = C.FSens == sHorizontal;
    const int32_t debut = horizontal ? R.Left : R.Top;
    const int32_t fin = horizontal ? R.Right : R.Bottom;
    const int32_t taille = std::max(0, fin - debut);
    const auto placer = [&](TypeInfosCell& ASous, int32_t ADe, int32_t AA) {
        ASous.FCellRect =
            horizontal ? TRect{ADe, R.Top, AA, R.Bottom} : TRect{R.Left, ADe, R.Right, AA};
        ASous.FCellPos = C.FCellPos;
    };
    // Sizes are used only when there is one for each sub-cell; otherwise the shares are equal.
    if (C.FInfosSplit.size() == n) {
        // The texts' extents first, kept in the sub-cells' own sizes until they are placed.
        int64_t prises = 0;
        int32_t pourcents = 0;
        for (size_t k = 0; k < n; ++k) {
            const TypeInfoSplit& s = C.FInfosSplit[k];
            if (s.FChaineRef.empty()) {
                pourcents += s.FRatioPerCent;
                continue;
            }
            int32_t etendue = 0;
            // Without a canvas the text counts as 0 and only its margins are reserved. The font
            // style is put back after each measure because the canvas is shared between cells.
            if (AMesure) {
                const TFontStyles avant = AMesure->Font()->Style();
                AMesure->Font()->SetStyle(C.FSplittedCells[k].FFontStyle);
                const TSize t = AMesure->TextExtent(s.FChaineRef);
                AMesure->Font()->SetStyle(avant);
                etendue = horizontal ? t.cx : t.cy;
            }
            C.FSplittedCells[k].FCellRect = TRect{0, 0, etendue + 2 * AMarge, 0};
            prises += etendue + 2 * AMarge;
        }
        // Texts wider than the cell leave 0 for the percentages, not a negative size.
        const int32_t reste = static_cast<int32_t>(std::max<int64_t>(0, taille - prises));
        int32_t pos = debut;
        for (size_t k = 0; k < n; ++k) {
            const TypeInfoSplit& s = C.FInfosSplit[k];
            const int32_t part = s.FChaineRef.empty()
                                     ? Round(double(reste) * s.FRatioPerCent / 100.0)
                                     : C.FSplittedCells[k].FCellRect.Right;
            // Nothing goes past the end of the cell; sub-cells that no longer fit become empty.
            int32_t a = std::min(pos + part, fin);
            // Rounding can leave a gap: shares of 33, 33 and 34 per cent of 10 pixels give 3 + 3 +
            // 3 = 9, so the last one is drawn out to the end. Below 100 per cent the remaining
            // space stays free.
            if (k == n - 1 && pourcents >= 100) a = fin;
            placer(C.FSplittedCells[k], pos, a);
            pos = a;
        }
    } else {
        const int32_t part = taille / static_cast<int32_t>(n);
        int32_t pos = debut;
        for (size_t k = 0; k < n; ++k) {
            // The last sub-cell takes the remainder of the division: 100 pixels in three give 33,
            // 33 and 34.
            const int32_t a = k == n - 1 ? fin : pos + part;
            placer(C.FSplittedCells[k], pos, a);
            pos = a;
        }
    }
    // Only now does each sub-cell have its own rectangle, which the nested layout needs.
    for (TypeInfosCell& sous : C.FSplittedCells)
        if (!sous.FSplittedCells.empty())
            DisposerCelluleComposite(sous, sous.FCellRect, AMesure, AMarge);
}

void DefinirTraitsCellule(TMetaInfosCell& M, int32_t ALargeurVert, int32_t ALargeurHorz,
                          bool AAvecVert, bool AAvecHorz, TColor ACouleur, int32_t ADecalageX,
                          int32_t ADecalageY, int32_t ALargeurSeparateur) {
    TRect& r = M.FCellRect;
    // Changes the cell's rectangle itself, so a second call would narrow a breaker again. It comes
    // before the lines because their points are taken from the new right edge.
    if (M.FInfoCol && M.FInfoCol->IsListBreaker()) r.Right -= 2 * ALargeurSeparateur;
    if (AAvecVert) {
        M.FWidthVert = ALargeurVert;
        M.FColorVert = ACouleur;
        // The line runs on past the bottom of the cell, into the gap below it, and the horizontal
        // one likewise past the right edge. A line that is not asked for leaves its fields
        // untouched, so the caller has to clear them beforehand.
        M.FTabRightVertPoints.assign({TPoint{r.Right + ADecalageX, r.Top},
                                      TPoint{r.Right + ADecalageX, r.Bottom + ALargeurVert}});
    }
    if (AAvecHorz) {
        M.FWidthHorz = ALargeurHorz;
        M.FColorHorz = ACouleur;
        M.FTabHorzPoints.assign({TPoint{r.Left, r.Bottom + ADecalageY},
                                 TPoint{r.Right + ALargeurHorz, r.Bottom + ADecalageY}});
    }
}

} // namespace StructPaintListe
