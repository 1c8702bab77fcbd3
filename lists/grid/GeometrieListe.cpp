/*
 * Computes where the columns and rows of a grid fall in its window, and answers questions about
 * points, blocks of cells and scrolling from that layout. CalcDrawInfoXY comes first: it fills
 * AInfo with the edges of the zones and the last complete and last partly visible index of each.
 * The other functions read AInfo and walk the sizes again, so they need the same sizes and the
 * same TopLeft it was computed from. ColonneEnX instead reads the display rectangles that
 * CalcDrawInfoXY leaves on the columns when asked to.
 */
#include "lists/grid/GeometrieListe.h"

#include "lists/grid/InfoColonneGrille.h"

#include <algorithm>

int32_t TypeGrilleGeometrie::LargeurColonne(int32_t ACol) const {
    return ColWidths ? TaillesListe::Taille(*ColWidths, ACol, DefaultColWidth) : DefaultColWidth;
}

int32_t TypeGrilleGeometrie::HauteurLigne(int32_t ARow) const {
    // Fixed rows are never masked. When the Masquees table is given it decides alone: LigneMasquee
    // is not asked, even for a row past the table's end.
    if (ARow >= FixedRows) {
        if (Masquees) {
            if (size_t(ARow) < Masquees->size() && (*Masquees)[size_t(ARow)]) return 0;
        } else if (LigneMasquee && LigneMasquee(ARow)) {
            return 0;
        }
    }
    return RowHeights ? TaillesListe::Taille(*RowHeights, ARow, DefaultRowHeight)
                      : DefaultRowHeight;
}

namespace GeometrieListe {

namespace {

// Either option is enough to give the line width to fixed and scrolling columns alike, so a single
// step applies across the whole width.
int32_t LargeurLignesVerticales(const TypeGrilleGeometrie& G) {
    return G.Options.Contient(goFixedVertLine) || G.Options.Contient(goVertLine) ? G.ListLineWidth
                                                                                 : 0;
}

int32_t LargeurLignesHorizontales(const TypeGrilleGeometrie& G) {
    return G.Options.Contient(goFixedHorzLine) || G.Options.Contient(goHorzLine) ? G.ListLineWidth
                                                                                 : 0;
}

// Sizes with a line between each two; sizes of 0 or less take no room.
int32_t SommeAvecLignes(const std::vector<int32_t>& ATailles, int32_t ALigne, bool ASauterVides) {
    int64_t somme = 0;
    int32_t nombre = 0;
    for (int32_t taille : ATailles) {
        if (ASauterVides && taille <= 0) continue;
        somme += taille;
        ++nombre;
    }
    // Sizes 20, 0 and 30 with a line of 1 make 51 when empty ones are skipped, and 52 when they
    // are kept, because the empty one still has its line.
    if (nombre > 1) somme += int64_t{ALigne} * (nombre - 1);
    return static_cast<int32_t>(std::min<int64_t>(somme, INT32_MAX));
}

// The description grid column ACol shows, or null.
TAbstractInfoColonne* ColonneVisible(const TypeGrilleGeometrie& G, int32_t ACol) {
    if (!G.ColonnesVisibles || ACol < 0 || ACol >= G.ColonnesVisibles->Count()) return nullptr;
    return (*G.ColonnesVisibles)[ACol];
}

// The rectangle starts at the top of the control and runs down to ABas, so it covers the whole
// column and not just its title. A null column is ignored, which lets callers pass a failed lookup
// straight in.
void PoserRect(TAbstractInfoColonne* AColonne, int64_t AGauche, int64_t ADroite, int32_t ABas) {
    if (!AColonne) return;
    const auto borne = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, 0, INT32_MAX)); };
    AColonne->SetDisplayRect(TRect{borne(AGauche), 0, borne(ADroite), ABas});
}

} // namespace

// Room for the right and bottom fixed zones is taken off before the scrolling cells are placed.
// AMode 0 only measures, any other value also sets the columns' display rectangles, and 2 besides
// holds the bottom rows against the lower edge.
void CalcDrawInfoXY(const TypeGrilleGeometrie& G, TListOrmelDrawInfo& AInfo, int32_t AWidth,
                    int32_t AHeight, int32_t AMode) {
    const int32_t lv = LargeurLignesVerticales(G);
    const int32_t lh = LargeurLignesHorizontales(G);
    // The names cross over: the width of the vertical lines counts along X and goes to
    // EffectiveHorzLineWidth, that of the horizontal lines to EffectiveVertLineWidth.
    AInfo.EffectiveHorzLineWidth = lv;
    AInfo.EffectiveVertLineWidth = lh;
    AInfo.FSumFixedRight = SommeAvecLignes(G.LargeursFixesDroite, lv, false);
    // The indexes are written below only for what shows, so values left from an earlier call would
    // pass for visible cells.
    AInfo.ReinitialiserColonnes();
    AInfo.ReinitialiserRows();
    const bool rects = AMode != 0;
    const int32_t basRects = G.HauteurControle > 0 ? G.HauteurControle : AHeight;
    if (rects) {
        // Only the columns that show get a rectangle back below.
        if (G.ColonnesVisibles)
            for (int32_t i = 0; i < G.ColonnesVisibles->Count(); ++i)
                (*G.ColonnesVisibles)[i]->SetDisplayRect(TRect{});
        for (TAbstractInfoColonne* colonne : G.ColonnesFixesDroite)
            if (colonne) colonne->SetDisplayRect(TRect{});
    }

    // Fixed columns.
    const int32_t largeurDispo = std::max(0, AWidth - AInfo.FSumFixedRight);
    int32_t x = 0;
    bool fixesCompletes = true;
    AInfo.FullVisBoundaryX = 0;
    for (int32_t c = 0; c < G.FixedCols && c < G.ColCount; ++c) {
        // The end includes the line after the column, so a column is complete only when its line
        // fits too. With 100 px, widths of 60 and a line of 1, column 0 ends at 61 and is
        // complete; column 1 would end at 122, so it is partial and the edge stops at 100.
        const int64_t fin = int64_t{x} + G.LargeurColonne(c) + lv;
        if (rects)
            PoserRect(ColonneVisible(G, c), x, std::min<int64_t>(fin - lv, largeurDispo), basRects);
        if (fin <= largeurDispo) {
            x = static_cast<int32_t>(fin);
            AInfo.FullVisBoundaryX = x;
            AInfo.FTabIndexCol[pcLeft][vComplete] = c;
            AInfo.FTabIndexCol[pcLeft][vPartielle] = c;
        } else {
            // What is left has to be wider than a line, otherwise nothing of the column itself
            // would show and it does not count as partly visible.
            if (largeurDispo - x > lv) AInfo.FTabIndexCol[pcLeft][vPartielle] = c;
            x = largeurDispo;
            // With a fixed column cut off there is no room for scrolling ones: their indexes stay
            // as reset and ListBoundaryX stays on FixedBoundaryX.
            fixesCompletes = false;
            break;
        }
    }
    AInfo.FixedBoundaryX = x;

    // Fixed rows.
    int64_t y = 0;
    for (int32_t r = 0; r < G.FixedRows && r < G.RowCount; ++r) {
        const int32_t h = G.HauteurLigne(r);
        // A row of height 0 takes no line either, unlike a column of width 0, which still moves
        // the edge by one line.
        if (h > 0) y += int64_t{h} + lh;
    }
    AInfo.FixedBoundaryY = static_cast<int32_t>(std::min<int64_t>(y, INT32_MAX));
    // Fixed rows are recorded as complete without a test against AHeight; their boundary may lie
    // below the window.
    if (G.FixedRows > 0) {
        AInfo.FTabIndexRow[plTopFixed][vComplete] = G.FixedRows - 1;
        AInfo.FTabIndexRow[plTopFixed][vPartielle] = G.FixedRows - 1;
    }

    AInfo.ListHeight = AHeight;
    AInfo.ListWidth = AWidth;
    AInfo.ListBoundaryX = AInfo.FixedBoundaryX;

    // Scrolling columns.
    if (fixesCompletes) {
        int32_t bord = AInfo.FixedBoundaryX;
        // A TopLeft inside the fixed columns is raised to the first scrolling one, so that no
        // column is laid out twice.
        for (int32_t c = std::max(G.TopLeft.X, G.FixedCols); c < G.ColCount; ++c) {
            const int64_t fin = int64_t{bord} + G.LargeurColonne(c) + lv;
            if (rects && bord < largeurDispo)
                PoserRect(ColonneVisible(G, c), bord, std::min<int64_t>(fin - lv, largeurDispo),
                          basRects);
            if (fin <= largeurDispo) {
                bord = static_cast<int32_t>(fin);
                AInfo.FullVisBoundaryX = bord;
                AInfo.FTabIndexCol[pcLeftCenter][vComplete] = c;
                AInfo.FTabIndexCol[pcLeftCenter][vPartielle] = c;
            } else {
                if (largeurDispo - bord > lv) AInfo.FTabIndexCol[pcLeftCenter][vPartielle] = c;
                bord = largeurDispo;
                break;
            }
        }
        // Either the end of the last column, when they all fit, or the edge of the room left by
        // the right columns.
        AInfo.ListBoundaryX = bord;
    }

    // The owner's fixed right columns, from the right edge leftwards.
    AInfo.CoinFixeDroitX = AInfo.ListBoundaryX + AInfo.FSumFixedRight;
    {
        int64_t droite = AInfo.CoinFixeDroitX;
        const int32_t n = static_cast<int32_t>(G.LargeursFixesDroite.size());
        const auto colonneDroite = [&G](int32_t i) {
            return size_t(i) < G.ColonnesFixesDroite.size() ? G.ColonnesFixesDroite[size_t(i)]
                                                            : nullptr;
        };
        // Widths 30 and 20 with a line of 1 and a corner at 251 put column 1 at 231 to 251 and
        // column 0 at 200 to 230. As the walk goes down, the pcRight indexes end on the leftmost
        // column that shows, not on the last one.
        for (int32_t i = n - 1; i >= 0; --i) {
            const int64_t gauche = droite - G.LargeursFixesDroite[i];
            if (gauche < AInfo.ListBoundaryX) {
                if (droite - AInfo.ListBoundaryX > lv) {
                    AInfo.FTabIndexCol[pcRight][vPartielle] = i;
                    if (rects) PoserRect(colonneDroite(i), AInfo.ListBoundaryX, droite, basRects);
                }
                break;
            }
            if (rects) PoserRect(colonneDroite(i), gauche, droite, basRects);
            AInfo.FTabIndexCol[pcRight][vComplete] = i;
            AInfo.FTabIndexCol[pcRight][vPartielle] = i;
            droite = gauche - lv;
        }
    }

    // Scrolling rows.
    const bool avecBas = !G.HauteursFixesBas.empty();
    // Hidden bottom rows are skipped here and in the placing loop below; both have to agree or the
    // reserved height would not match the rows.
    AInfo.FSumFixedBottom = SommeAvecLignes(G.HauteursFixesBas, lh, true);
    const int32_t hauteurDispo = std::max(0, AHeight - AInfo.FSumFixedBottom);
    int64_t bordY = AInfo.FixedBoundaryY;
    AInfo.FullVisBoundaryY = AInfo.FixedBoundaryY;
    for (int32_t r = std::max(G.TopLeft.Y, G.FixedRows); r < G.RowCount; ++r) {
        const int32_t h = G.HauteurLigne(r);
        if (h <= 0) continue;
        // The very last row needs no line when no bottom rows follow. Five rows of 19 with a line
        // of 1 then fit in 99 px; with bottom rows below them they need 100.
        const int32_t ligne = (r == G.RowCount - 1 && !avecBas) ? 0 : lh;
        const int64_t fin = bordY + h + ligne;
        if (fin <= hauteurDispo) {
            bordY = fin;
            AInfo.FullVisBoundaryY = static_cast<int32_t>(bordY);
            AInfo.FTabIndexRow[plTopFixedCenter][vComplete] = r;
            AInfo.FTabIndexRow[plTopFixedCenter][vPartielle] = r;
        } else {
            if (hauteurDispo - bordY > lh) AInfo.FTabIndexRow[plTopFixedCenter][vPartielle] = r;
            // When the fixed rows already pass the available height, the boundary stays under them
            // and does not move back up.
            bordY = std::max<int64_t>(hauteurDispo, AInfo.FixedBoundaryY);
            break;
        }
    }
    AInfo.ListBoundaryY = static_cast<int32_t>(bordY);

    // The owner's fixed bottom rows.
    if (!avecBas) {
        AInfo.CoinFixeDroitY = AInfo.ListBoundaryY;
        return;
    }
    // With a height of 300, bottom rows of 40 and scrolling rows ending at 150, the bottom rows
    // start at 260 in mode 2 and at 150 otherwise.
    if (AMode == 2)
        AInfo.ListBoundaryY = std::max(AInfo.ListBoundaryY, AHeight - AInfo.FSumFixedBottom);
    const int32_t limite = static_cast<int32_t>(
        std::min<int64_t>(int64_t{AInfo.ListBoundaryY} + AInfo.FSumFixedBottom, AHeight));
    int64_t pos = AInfo.ListBoundaryY;
    const int32_t n = static_cast<int32_t>(G.HauteursFixesBas.size());
    int32_t dernierPositif = -1;
    // The last bottom row that shows has no line after it, which matches the sum reserved by
    // SommeAvecLignes.
    for (int32_t i = 0; i < n; ++i)
        if (G.HauteursFixesBas[i] > 0) dernierPositif = i;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t h = G.HauteursFixesBas[i];
        if (h <= 0) continue;
        const int32_t ligne = i == dernierPositif ? 0 : lh;
        const int64_t fin = pos + h + ligne;
        // The allowance of one line lets a row count as complete when only the line after it
        // passes the limit.
        if (fin > int64_t{limite} + lh) {
            if (limite - pos > lh) AInfo.FTabIndexRow[plBottomFixed][vPartielle] = i;
            break;
        }
        AInfo.FTabIndexRow[plBottomFixed][vComplete] = i;
        AInfo.FTabIndexRow[plBottomFixed][vPartielle] = i;
        pos = fin;
    }
    AInfo.CoinFixeDroitY = limite;
}

// A line belongs to the cell before it: with widths of 50 and a line of 1, X = 50 is column 0 and
// X = 51 is column 1. Both axes have to find a cell, otherwise the result is {-1, -1}.
TListCoord CalcCoordFromPoint(const TypeGrilleGeometrie& G, const TListOrmelDrawInfo& AInfo,
                              int32_t X, int32_t Y) {
    const TListCoord aucune{-1, -1};
    const int32_t lv = AInfo.EffectiveHorzLineWidth;
    const int32_t lh = AInfo.EffectiveVertLineWidth;
    // A point exactly on the boundary passes this test. It finds a cell when the last column or
    // row is cut off there, and none when that one ends there.
    if (X < 0 || X > AInfo.ListBoundaryX || Y < 0 || Y > AInfo.ListBoundaryY) return aucune;

    int32_t col = -1;
    {
        const bool fixe = X < AInfo.FixedBoundaryX;
        int32_t c = fixe ? 0 : std::max(G.TopLeft.X, G.FixedCols);
        const int32_t dernier = fixe ? AInfo.FTabIndexCol[pcLeft][vPartielle]
                                     : AInfo.FTabIndexCol[pcLeftCenter][vPartielle];
        int64_t fin = fixe ? 0 : AInfo.FixedBoundaryX;
        // The walk stops at the last partly visible column; a negative last index leaves the loop
        // unrun and the point without a column.
        for (; c <= dernier; ++c) {
            fin += int64_t{G.LargeurColonne(c)} + lv;
            if (fin > X) {
                col = c;
                break;
            }
        }
    }

    int32_t row = -1;
    {
        const bool fixe = Y < AInfo.FixedBoundaryY;
        int32_t r = fixe ? 0 : std::max(G.TopLeft.Y, G.FixedRows);
        const int32_t dernier =
            fixe ? G.FixedRows - 1 : AInfo.FTabIndexRow[plTopFixedCenter][vPartielle];
        int64_t fin = fixe ? 0 : AInfo.FixedBoundaryY;
        for (; r <= dernier && r < G.RowCount; ++r) {
            const int32_t h = G.HauteurLigne(r);
            // Skipped without adding a line, as in the layout; otherwise the rows below a hidden
            // one would be found too high or too low.
            if (h <= 0) continue;
            fin += int64_t{h} + lh;
            if (fin > Y) {
                row = r;
                break;
            }
        }
    }
    if (col < 0 || row < 0) return aucune;
    return TListCoord{col, row};
}

namespace {

// One axis of a block: the sizes, the fixed count, the first scrolling index, the last partly
// visible one, and the edges of the area.
struct Axe {
    int32_t nombre;
    int32_t fixes;
    int32_t premier;
    int32_t dernierPartiel;
    int32_t ligne;
    int32_t bordFixe;
    int32_t bordListe;
    // The edge given for an index at or past the count: the far side of the right or bottom fixed
    // zone.
    int32_t coin;
    int32_t etendue;
    // True for rows and false for columns, following the layout: a hidden row takes no room, a
    // column of width 0 still takes its line.
    bool sauterVides;
    const TypeGrilleGeometrie* g;
    bool colonnes;

    int32_t Taille(int32_t i) const { return colonnes ? g->LargeurColonne(i) : g->HauteurLigne(i); }
    int32_t PasDe(int32_t i) const {
        const int32_t t = Taille(i);
        return sauterVides && t <= 0 ? 0 : t + ligne;
    }
    // The near edge of cell i, summed from 0 for a fixed cell and from bordFixe for a scrolling
    // one. A cell scrolled off before premier also gets bordFixe, so callers have to move a
    // block's start first.
    int64_t Bord(int32_t i, bool AVisibleSeulement) const {
        int64_t bord;
        if (i >= nombre) {
            bord = coin;
        } else if (i < fixes) {
            bord = 0;
            for (int32_t k = 0; k < i; ++k)
                bord += PasDe(k);
        } else {
            bord = bordFixe;
            for (int32_t k = premier; k < i; ++k)
                bord += PasDe(k);
        }
        // 0 stands for a cell that starts beyond the list's boundary; the end of a block is tested
        // for it below.
        if (AVisibleSeulement && bord > bordListe) return 0;
        return bord;
    }
};

} // namespace

// Cuts the block to what is displayed, then turns its first and last cells into edges. The columns
// are cut at the visible end in both cases, the rows only when AVisibleSeulement is set, so a
// block may otherwise reach far below the window. AAvecLignes adds the line after the last cell.
TRect BoxRect(const TypeGrilleGeometrie& G, const TListOrmelDrawInfo& AInfo, int32_t ACol1,
              int32_t ARow1, int32_t ACol2, int32_t ARow2, bool AAvecLignes,
              bool AVisibleSeulement) {
    // When no scrolling cell shows, the last fixed one marks the end of the visible part.
    const auto dernier = [](int32_t ACentre, int32_t AFixe) {
        return ACentre >= 0 ? ACentre : AFixe;
    };
    const Axe ax{G.ColCount,
                 G.FixedCols,
                 std::max(G.TopLeft.X, G.FixedCols),
                 dernier(AInfo.FTabIndexCol[pcLeftCenter][vPartielle],
                         AInfo.FTabIndexCol[pcLeft][vPartielle]),
                 AInfo.EffectiveHorzLineWidth,
                 AInfo.FixedBoundaryX,
                 AInfo.ListBoundaryX,
                 AInfo.CoinFixeDroitX,
                 AInfo.ListWidth,
                 false,
                 &G,
                 true};
    const Axe ay{G.RowCount,
                 G.FixedRows,
                 std::max(G.TopLeft.Y, G.FixedRows),
                 dernier(AInfo.FTabIndexRow[plTopFixedCenter][vPartielle],
                         AInfo.FTabIndexRow[plTopFixed][vPartielle]),
                 AInfo.EffectiveVertLineWidth,
                 AInfo.FixedBoundaryY,
                 AInfo.ListBoundaryY,
                 AInfo.CoinFixeDroitY,
                 AInfo.ListHeight,
                 true,
                 &G,
                 false};
    const TRect vide{};
    if (AVisibleSeulement && (ACol1 > ax.dernierPartiel + 1 || ARow1 > ay.dernierPartiel + 1))
        return vide;

    // Cuts one axis of the block; false when nothing of it is left.
    const auto couper = [&](const Axe& A, int32_t& ADebut, int32_t& AFin, bool AFinVisible) {
        // A block that starts among the cells scrolled off is moved to the first one shown: with 1
        // fixed row and row 10 first, rows 3 to 12 become 10 to 12, and rows 3 to 8 leave nothing.
        // A block that starts in the fixed cells keeps its start.
        if (ADebut >= A.fixes && ADebut < A.premier) {
            if (AFin < A.premier) return false;
            ADebut = A.premier;
        }
        if (AFinVisible && AFin > A.dernierPartiel) {
            // The end is first put one cell past the last partly visible one, and kept there only
            // if that cell exists and starts inside the window. Otherwise it falls back to the
            // last partly visible cell, but never before the block's start.
            AFin = A.dernierPartiel + 1;
            if (AFin >= A.nombre || A.Bord(AFin, false) >= A.etendue)
                AFin = std::max(A.dernierPartiel, ADebut);
        }
        return true;
    };
    if (!couper(ax, ACol1, ACol2, true) || !couper(ay, ARow1, ARow2, AVisibleSeulement))
        return vide;

    const auto etendre = [&](const Axe& A, int32_t ADebut, int32_t AFin, int32_t& AMin,
                             int32_t& AMax) {
        const int64_t debut = A.Bord(ADebut, AVisibleSeulement);
        int64_t bordFin = A.Bord(AFin, AVisibleSeulement);
        // An end cell beyond the list has edge 0, and the start's edge takes its place so that the
        // block does not turn inside out. If the end cell really lies at 0, the start does too and
        // nothing changes.
        if (bordFin == 0) bordFin = debut;
        // An end at or past the count has no size to add: its edge is already the corner.
        int64_t fin = bordFin + (AFin < A.nombre ? A.Taille(AFin) : 0);
        if (AAvecLignes) fin += A.ligne;
        if (AVisibleSeulement) fin = std::min<int64_t>(fin, A.etendue);
        AMin = static_cast<int32_t>(std::min<int64_t>(debut, INT32_MAX));
        AMax = static_cast<int32_t>(std::min<int64_t>(fin, INT32_MAX));
    };
    TRect r;
    etendre(ax, ACol1, ACol2, r.Left, r.Right);
    etendre(ay, ARow1, ARow2, r.Top, r.Bottom);
    return r;
}

// Finds the TopLeft that shows ACell as the last complete cell, by walking back from it while the
// cells before it still fit. With 100 px, widths of 30 and a line of 1, column 9 gives 31, then
// 62, then 93; the next would make 124, so the result is column 7. A cell larger than the room
// stays the first one itself.
TListCoord CalcMaxTopLeft(const TypeGrilleGeometrie& G, const TListCoord& ACell,
                          const TListOrmelDrawInfo& AInfo) {
    const int32_t lv = AInfo.EffectiveHorzLineWidth;
    const int32_t lh = AInfo.EffectiveVertLineWidth;
    TListCoord resultat = ACell;

    const int64_t placeX = int64_t{AInfo.ListWidth} - AInfo.FSumFixedRight - AInfo.FixedBoundaryX;
    int64_t largeur = int64_t{G.LargeurColonne(ACell.X)} + lv;
    while (resultat.X > G.FixedCols) {
        const int64_t suivante = largeur + G.LargeurColonne(resultat.X - 1) + lv;
        if (suivante > placeX) break;
        largeur = suivante;
        --resultat.X;
    }

    const int64_t placeY = int64_t{AInfo.ListHeight} - AInfo.FSumFixedBottom - AInfo.FixedBoundaryY;
    const int32_t h0 = G.HauteurLigne(ACell.Y);
    int64_t hauteur = h0 > 0 ? int64_t{h0} + lh : 0;
    while (resultat.Y > G.FixedRows) {
        const int32_t h = G.HauteurLigne(resultat.Y - 1);
        // A hidden row adds nothing and is passed over, so the first row returned may itself be
        // hidden.
        const int64_t suivante = h > 0 ? hauteur + h + lh : hauteur;
        if (suivante > placeY) break;
        hauteur = suivante;
        --resultat.Y;
    }
    // The walk does not run for a cell in the fixed zone, which is raised here to the first
    // scrolling one.
    resultat.X = std::max(resultat.X, G.FixedCols);
    resultat.Y = std::max(resultat.Y, G.FixedRows);
    return resultat;
}

// Returns the TopLeft that brings ACell fully into view. An axis on which the cell already shows
// completely keeps its position; a cell before the view becomes the first, and one after it
// becomes the last that fits.
TListCoord ClampInView(const TypeGrilleGeometrie& G, const TListOrmelDrawInfo& AInfo,
                       TListCoord ACell) {
    // A fixed cell is treated as the first scrolling one, so asking for it takes the grid back to
    // its start on that axis.
    ACell.X = std::max(ACell.X, G.FixedCols);
    ACell.Y = std::max(ACell.Y, G.FixedRows);
    // The last complete index is used, not the partial one, so a cell that is cut off also makes
    // the grid scroll.
    const int32_t derniereCol = AInfo.FTabIndexCol[pcLeftCenter][vComplete];
    const int32_t derniereLigne = AInfo.FTabIndexRow[plTopFixedCenter][vComplete];
    TListCoord resultat = G.TopLeft;
    if (ACell.X >= G.TopLeft.X && ACell.X <= derniereCol && ACell.Y >= G.TopLeft.Y &&
        ACell.Y <= derniereLigne)
        return resultat;
    const TListCoord maxi = CalcMaxTopLeft(G, ACell, AInfo);
    if (ACell.X < G.TopLeft.X)
        resultat.X = ACell.X;
    else if (ACell.X > derniereCol)
        resultat.X = maxi.X;
    if (ACell.Y < G.TopLeft.Y)
        resultat.Y = ACell.Y;
    else if (ACell.Y > derniereLigne)
        resultat.Y = maxi.Y;
    return resultat;
}

int32_t LargeurColonnesVisibles(const TypeGrilleGeometrie& G, const TListOrmelDrawInfo& AInfo) {
    int64_t largeur = AInfo.FixedBoundaryX;
    // Goes one column past the last partly visible one, when there is one, and adds full widths,
    // so the result may exceed the window's width.
    const int32_t fin = std::min(AInfo.FTabIndexCol[pcLeftCenter][vPartielle] + 1, G.ColCount - 1);
    for (int32_t c = std::max(G.TopLeft.X, G.FixedCols); c <= fin; ++c)
        largeur += int64_t{G.LargeurColonne(c)} + AInfo.EffectiveHorzLineWidth;
    return static_cast<int32_t>(std::min<int64_t>(largeur, INT32_MAX));
}

int32_t HauteurTitres(const TypeGrilleGeometrie& G, const TListOrmelDrawInfo& AInfo) {
    int32_t hauteur = AInfo.FixedBoundaryY - AInfo.EffectiveVertLineWidth;
    // The creation row sits among the fixed rows and is taken off with its line: a fixed boundary
    // of 62, a line of 1 and a creation row of 20 leave 40 for the titles.
    if (G.AvecCreation) hauteur -= G.HauteurLigneCreation + AInfo.EffectiveVertLineWidth;
    return hauteur;
}

TListCoord NombreCellulesVisibles(const TypeGrilleGeometrie& G, const TListOrmelDrawInfo& AInfo) {
    const int32_t cols = std::max(1, AInfo.FTabIndexCol[pcLeftCenter][vPartielle] - G.TopLeft.X);
    const int32_t derniere = AInfo.FTabIndexRow[plTopFixedCenter][vPartielle];
    // Counted by index, so hidden rows in between count as well. A negative last index gives 0
    // rows, whereas the column count is never below 1.
    const int32_t rows = derniere < 0 ? 0 : derniere - G.TopLeft.Y + 1;
    return TListCoord{cols, rows};
}

// Bit 1 stands for the right fixed zone and bit 2 for the bottom one, so 3 is their common corner
// and 0 the rest. A boundary pixel belongs to the fixed zone. The far side is not tested.
uint8_t ZoneDuPoint(const TListOrmelDrawInfo& AInfo, const TPoint& APoint) {
    const bool droite = AInfo.FSumFixedRight > 0 && APoint.X >= AInfo.ListBoundaryX;
    const bool bas = AInfo.FSumFixedBottom > 0 && APoint.Y >= AInfo.ListBoundaryY;
    return uint8_t((droite ? 1 : 0) + (bas ? 2 : 0));
}

// Reads the rectangles of the last CalcDrawInfoXY run with a nonzero AMode; after a scroll or a
// new width they stay old until it runs again. The rectangles leave out the lines, so a point on a
// line finds no column here, while CalcCoordFromPoint gives it to the cell before.
TAbstractInfoColonne* ColonneEnX(const TypeGrilleGeometrie& G, int32_t X) {
    const auto contient = [X](TAbstractInfoColonne* AColonne) {
        if (!AColonne) return false;
        const TRect& r = AColonne->DisplayRect();
        return !r.IsEmpty() && X >= r.Left && X < r.Right;
    };
    if (G.ColonnesVisibles)
        for (int32_t i = 0; i < G.ColonnesVisibles->Count(); ++i)
            if (contient((*G.ColonnesVisibles)[i])) return (*G.ColonnesVisibles)[i];
    for (TAbstractInfoColonne* colonne : G.ColonnesFixesDroite)
        if (contient(colonne)) return colonne;
    return nullptr;
}

// Column edges are looked for over the titles, row edges over the fixed columns. When nothing is
// grabbed, zone is returned as it was constructed.
TypeZoneTaille ZoneTailleAuPoint(const TypeGrilleGeometrie& G, const TListOrmelDrawInfo& AInfo,
                                 int32_t X, int32_t Y, bool AColonnes, bool ALignes,
                                 const std::function<bool(int32_t ACol)>& AAutoriser) {
    TypeZoneTaille zone;
    const int32_t lv = AInfo.EffectiveHorzLineWidth;
    const int32_t lh = AInfo.EffectiveVertLineWidth;
    int32_t basTitres = AInfo.FixedBoundaryY;
    // The creation row lies under the titles, and a point on it does not grab a column edge.
    if (G.AvecCreation) basTitres -= G.HauteurLigneCreation + lh;
    if (AColonnes && Y >= 0 && Y < basTitres && X >= 0 && X < AInfo.ListBoundaryX) {
        // The grab band sits on the line after the column, 10 px wide unless the line is wider.
        const int32_t bande = lv > 9 ? lv : 10;
        // With a line of 1 the band starts 4 px before the column's end: a column ending at 100 is
        // grabbed from 96 to 105.
        const int32_t avant = (10 - lv) / 2;
        const bool centre = X >= AInfo.FixedBoundaryX;
        int32_t c = centre ? std::max(G.TopLeft.X, G.FixedCols) : 0;
        const int32_t dernier = centre ? AInfo.FTabIndexCol[pcLeftCenter][vPartielle]
                                       : AInfo.FTabIndexCol[pcLeft][vPartielle];
        int64_t gauche = centre ? AInfo.FixedBoundaryX : 0;
        for (; c <= dernier; ++c) {
            const int64_t bord = gauche + G.LargeurColonne(c);
            const int64_t debut = bord - avant;
            // Bands of narrow columns overlap, and the first one from the left wins.
            if (X >= debut && X < debut + bande) {
                // A refused column ends the search as well: the next one is not tried, even if its
                // band covers the point too.
                if (!AAutoriser || AAutoriser(c)) {
                    zone.Zone = TypeZoneTaille::kColonne;
                    zone.Index = c;
                    zone.Position = int32_t(std::min<int64_t>(bord, INT32_MAX));
                }
                return zone;
            }
            gauche = bord + lv;
        }
        return zone;
    }
    if (ALignes && X >= 0 && X < AInfo.FixedBoundaryX && Y >= AInfo.FixedBoundaryY &&
        Y < AInfo.ListBoundaryY) {
        const int32_t bande = lh > 6 ? lh : 7;
        // With a line of 1 the band starts 3 px above the row's end: a row ending at 50 is grabbed
        // from 47 to 53.
        const int32_t avant = (7 - lh) / 2;
        int64_t haut = AInfo.FixedBoundaryY;
        const int32_t dernier = AInfo.FTabIndexRow[plTopFixedCenter][vPartielle];
        for (int32_t r = std::max(G.TopLeft.Y, G.FixedRows); r <= dernier && r < G.RowCount; ++r) {
            const int32_t h = G.HauteurLigne(r);
            if (h <= 0) continue;
            const int64_t bord = haut + h;
            const int64_t debut = bord - avant;
            if (Y >= debut && Y < debut + bande) {
                zone.Zone = TypeZoneTaille::kLigne;
                zone.Index = r;
                zone.Position = int32_t(std::min<int64_t>(bord, INT32_MAX));
                return zone;
            }
            // The bands of later rows start further down, so none of them can hold the point.
            if (debut > Y) break;
            haut = bord + lh;
        }
    }
    return zone;
}

} // namespace GeometrieListe
