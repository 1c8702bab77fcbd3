#pragma once
// The grid's drawing geometry for a client size (fixed left columns and top rows, the
// scrolling cells from the first visible cell, the owner's fixed right columns and bottom
// rows), and what rests on it: the cell under a point, the largest first visible cell that
// still shows a cell, keeping a cell in view, the visible counts and widths.
//
// Every walk starts at the first visible cell and stops at the edge of the area, so the cost
// follows the visible rows, never the row count (rows of height 0 met on the way are skipped).

#include "lists/data/TypesListeKorva.h"
#include "lists/grid/TaillesListe.h"

#include <cstdint>
#include <functional>
#include <vector>

class TAbstractInfoColonne;
class TTableInfoColonne;

// What the geometry reads of a grid and of its owner, as plain values.
struct TypeGrilleGeometrie {
    int32_t ColCount = 0;
    int32_t RowCount = 0;
    int32_t FixedCols = 0;
    int32_t FixedRows = 0;
    const TypeTailles* ColWidths = nullptr; // null: every column takes the default
    int32_t DefaultColWidth = 0;
    const TypeTailles* RowHeights = nullptr; // null: every row takes the default
    int32_t DefaultRowHeight = 0;
    int32_t ListLineWidth = 0;
    TListOptions Options;
    TListCoord TopLeft;
    // The owner's fixed right columns, left to right, and fixed bottom rows, top to bottom.
    std::vector<int32_t> LargeursFixesDroite;
    std::vector<int32_t> HauteursFixesBas;
    // The descriptions painted in the fixed right columns (empty, or one per width).
    std::vector<TAbstractInfoColonne*> ColonnesFixesDroite;
    // The visible column descriptions: grid column i shows entry i. May be null.
    const TTableInfoColonne* ColonnesVisibles = nullptr;
    // The bottom of the display rectangles; the area's height when 0.
    int32_t HauteurControle = 0;
    bool AvecCreation = false;
    int32_t HauteurLigneCreation = 0;
    // While the owner's search panel shows, the data rows it hides take no room: those of a
    // non-zero entry of Masquees (one per row) when given, else those LigneMasquee answers.
    const std::vector<uint8_t>* Masquees = nullptr;
    std::function<bool(int32_t)> LigneMasquee;

    int32_t LargeurColonne(int32_t ACol) const;
    int32_t HauteurLigne(int32_t ARow) const;
};

// What a point can grab to resize: nothing, a row's bottom edge or a column's right edge,
// with the row or column and the position of its edge.
struct TypeZoneTaille {
    static constexpr uint8_t kAucune = 0;
    static constexpr uint8_t kLigne = 1;
    static constexpr uint8_t kColonne = 2;
    uint8_t Zone = kAucune;
    int32_t Index = -1;
    int32_t Position = 0;
};

namespace GeometrieListe {

// Mode 0 computes the geometry only; other modes also set the display rectangle of every
// visible column (emptied first, then from the top to the control's height for the columns
// that show), and mode 2 also pushes the fixed bottom rows to the bottom of the area.
void CalcDrawInfoXY(const TypeGrilleGeometrie& AGrille, TListOrmelDrawInfo& AInfo, int32_t AWidth,
                    int32_t AHeight, int32_t AMode);

// The cell (column, row) under a client point, or (-1, -1). Rows of the owner's fixed bottom
// part are not grid rows: a point on them has no cell.
TListCoord CalcCoordFromPoint(const TypeGrilleGeometrie& AGrille, const TListOrmelDrawInfo& AInfo,
                              int32_t X, int32_t Y);

// The rectangle of the block of cells from (ACol1, ARow1) to (ACol2, ARow2), with the lines
// after its last column and row when AAvecLignes; with AVisibleSeulement, only what shows,
// empty when the block starts past the visible cells. A block wholly scrolled away to the
// left or above is empty.
TRect BoxRect(const TypeGrilleGeometrie& AGrille, const TListOrmelDrawInfo& AInfo, int32_t ACol1,
              int32_t ARow1, int32_t ACol2, int32_t ARow2, bool AAvecLignes,
              bool AVisibleSeulement);

// 0 inner cells, 1 the owner's fixed right columns, 2 its fixed bottom rows, 3 the corner.
uint8_t ZoneDuPoint(const TListOrmelDrawInfo& AInfo, const TPoint& APoint);

// The visible column (or fixed right column) whose display rectangle spans X, or null.
TAbstractInfoColonne* ColonneEnX(const TypeGrilleGeometrie& AGrille, int32_t X);

// The column or row edge a point grabs (zone 1 row, 2 column, 0 none), with the row or
// column and the position of its edge. AColonnes and ALignes say whether each kind may be
// resized; AAutoriser is asked for a column before it is given.
TypeZoneTaille ZoneTailleAuPoint(const TypeGrilleGeometrie& AGrille,
                                 const TListOrmelDrawInfo& AInfo, int32_t X, int32_t Y,
                                 bool AColonnes, bool ALignes,
                                 const std::function<bool(int32_t ACol)>& AAutoriser);

// The largest first visible cell that still shows ACell whole.
TListCoord CalcMaxTopLeft(const TypeGrilleGeometrie& AGrille, const TListCoord& ACell,
                          const TListOrmelDrawInfo& AInfo);

// The first visible cell that shows ACell (raised to the first scrolling cell); the grid's
// own first visible cell when it already does.
TListCoord ClampInView(const TypeGrilleGeometrie& AGrille, const TListOrmelDrawInfo& AInfo,
                       TListCoord ACell);

// From the left edge to the right edge of the column after the last partly visible one.
int32_t LargeurColonnesVisibles(const TypeGrilleGeometrie& AGrille,
                                const TListOrmelDrawInfo& AInfo);
// The height of the title rows without the creation line.
int32_t HauteurTitres(const TypeGrilleGeometrie& AGrille, const TListOrmelDrawInfo& AInfo);
// Visible scrolling columns (at least 1) in X and rows in Y, from the first visible cell.
TListCoord NombreCellulesVisibles(const TypeGrilleGeometrie& AGrille,
                                  const TListOrmelDrawInfo& AInfo);

} // namespace GeometrieListe
