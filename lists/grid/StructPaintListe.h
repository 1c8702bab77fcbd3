#pragma once
// The grid's paint structure: before a paint, the visible grid becomes a matrix of meta
// cells, one line per visible row and one meta cell per visible column, each holding what
// the painters need (cell record, grouping record, state, rectangle, lines, colours, column
// description). It is filled quadrant by quadrant: the fixed columns and the scrolling
// columns of the title rows, then of the scrolling rows, the owner's fixed right columns,
// its fixed bottom rows and their corner; each block's cells are widened over the lines they
// do not draw. Painting, hit tests and hints read the matrix instead of asking the display
// table again.
//
// The matrix and its meta cells are made once and reused: a build only rewrites their
// content. The display table is asked once per line for the element number and the
// grouping record, never once per cell.

#include "lists/grid/GeometrieListe.h"
#include "lists/grid/MetaInfosCell.h"

#include <cstdint>
#include <vector>

class TAbstractInfoColonne;
class TCanvas;
class TPeintresCellules;

struct TypeStructPaint {
    TListOrmelDrawInfo FDrawInfo;
    // Border instructions, one per painted column position.
    std::vector<TypeCellBorders> FTabConsignes;
    TMatriceMetaInfosCells FMatricesInfosCells;
    TRect FRectClickCreation;
    TypeDelimiteurCadranMatrix FCadranMatrice;
    int32_t FNbRowsVisible = 0;
    int32_t FNBColsVisible = 0;
    // The grid row of each line. The owner's fixed bottom rows are no grid rows: bottom row i
    // is noted as the row count + i.
    std::vector<int32_t> FListYToRow;

    // One painted column position: its grid column (for a fixed right column, its index
    // among the owner's), its horizontal span and its description.
    struct TypePosition {
        int32_t Col = -1;
        int32_t Gauche = 0;
        int32_t Droite = 0;
        TAbstractInfoColonne* InfoCol = nullptr;
    };
    // One line: its vertical span, and for a data line its element number and grouping
    // record, fetched once for all the blocks that walk the line.
    struct TypeLigne {
        int32_t Haut = 0;
        int32_t Bas = 0;
        Cardinal Numero = 0;
        bool AvecCumul = false;
        TypeInfoCumul Cumul;
    };
    std::vector<TypePosition> FPositions;
    std::vector<TypeLigne> FLignes;
};

// What the build asks of the grid, of its display table and of its owner, besides plain
// values.
class ISourceStructPaint {
public:
    // The visible column description of a grid column; null outside the visible columns.
    virtual TAbstractInfoColonne* ColonneVisible(int32_t ACol) = 0;
    // The description of the owner's fixed right column AIndex; null when none.
    virtual TAbstractInfoColonne* ColonneFixeDroite(int32_t AIndex) = 0;
    // Whether the owner's fixed right column AIndex spans the fixed bottom rows.
    virtual bool ColonneFixeDroiteSurBas(int32_t AIndex) = 0;
    // The element number shown at a line (1 = the first after the fixed rows), 0 when none.
    virtual Cardinal NumeroALaLigne(int32_t ALigne) = 0;
    // The grouping record of an element; false when it has none.
    virtual bool InfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) = 0;
    // Line mode: the line is selected; cell mode (goCellSelect): the cell.
    virtual bool LigneSelectionnee(Cardinal ALigne) = 0;
    virtual bool CelluleSelectionnee(const TListCoord& ACell) = 0;
    // The cell is the one being edited in place.
    virtual bool EstCelluleEnEdition(int32_t ACol, int32_t ARow) = 0;
    // The canvas on which the texts of split cells are measured.
    virtual TCanvas* CanvasMesure() = 0;

protected:
    ~ISourceStructPaint() = default;
};

// The plain values of the grid a build reads.
struct TypeParametresStructPaint {
    const TypeGrilleGeometrie* Geometrie = nullptr;
    int32_t LargeurClient = 0;
    int32_t HauteurClient = 0;
    TOrmelOptions OrmelOptions;
    TColor Color = 0;      // the control's colour, under the lines of the data cells
    TColor FixedColor = 0; // under the lines of the fixed cells
    TColor CouleurFond = 0;
    TColor CouleurTrait = 0;
    TColor CouleurTraitFixe = 0;
    TColor CouleurLigneCreation = 0;
    int32_t LargeurSeparateur = 0;
    uint8_t EtatCellule = 0;
    bool FusionCellules = false;
    bool AvecCocheSelection = false;
    // The left edge of the creation line's caption, in client coordinates.
    int32_t GaucheLibelleCreation = 0;
};

namespace StructPaintListe {

// The border instructions of the painted columns, from their descriptions' borders and the
// grid's line options.
void ConstruireConsignes(TypeStructPaint& AStruct, const TypeParametresStructPaint& AParametres,
                         ISourceStructPaint& ASource);

// Fills the quadrant ranges, the rows and columns of the lines and positions, and sizes the
// matrix (every meta cell invalidated).
void NumeroterStructure(TypeStructPaint& AStruct, const TypeParametresStructPaint& AParametres);

// The whole build: geometry, border instructions, numbering, then the blocks in their order
// and the post-processing.
void ConstruireStructure(TypeStructPaint& AStruct, const TypeParametresStructPaint& AParametres,
                         ISourceStructPaint& ASource, TPeintresCellules& APeintres);

// Lays the sub-cells of a split cell out inside ARect: sub-cells with a reference text take
// its extent (in their font style) plus two margins, the others share the rest by their
// percentages; without sizes, equal parts. The last part ends at the far edge when the
// percentages reach 100 or with equal parts. Nested split cells are laid out the same way.
void DisposerCelluleComposite(TypeInfosCell& ACellule, const TRect& ARect, TCanvas* AMesure,
                              int32_t AMarge);

// The right and bottom line segments of a cell (a list breaker first gives up twice the
// separator's width at its right); a line not asked for is left as it was.
void DefinirTraitsCellule(TMetaInfosCell& ACellule, int32_t ALargeurVert, int32_t ALargeurHorz,
                          bool AAvecVert, bool AAvecHorz, TColor ACouleur, int32_t ADecalageX,
                          int32_t ADecalageY, int32_t ALargeurSeparateur);

// The meta cell at a matrix position; null outside the matrix.
TMetaInfosCell* MetaCellule(TypeStructPaint& AStruct, int32_t ALigne, int32_t APosition);

} // namespace StructPaintListe
