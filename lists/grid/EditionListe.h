#pragma once
// In-cell editing of the grid: the editing run that goes from cell to cell after each edit
// (by the key that ended it), the edit of one cell through its column's edit procedure
// (composite cells by sub-cell), and the frame drawn around the edited cell. The walk to the
// next cell and the order of the sub-cells stand on plain values.

#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <functional>
#include <vector>

class TAbstractInfoColonne;
class TKorvaListe;

namespace EditionListe {

// The step to the next cell after an edit ended by ATouche, when the owner gives none.
TListCoord DecalageParDefaut(TypeToucheDeValidation ATouche, bool AAvecCreation);

// What the walk to the next cell reads of the grid.
struct TypeMarcheEdition {
    int32_t ColCount = 0;
    int32_t FixedRows = 0;
    int32_t RowCount = 0;
    // A row's shown height: rows of height 0 are skipped.
    std::function<int32_t(int32_t ARow)> Hauteur;
    // Whether the column edits with an edit procedure.
    std::function<bool(int32_t ACol)> Editable;
    // The number of columns the merged cell at a cell spans (1 when none).
    std::function<int32_t(const TListCoord& ACell)> LargeurFusion;
};

// The cell the run goes on with after ACell by the step ADecalage; false ends the run.
bool CelluleSuivante(const TypeMarcheEdition& AMarche, const TListCoord& ACell,
                     TListCoord ADecalage, TListCoord& ASuivante);

// The sub-cells of a composite cell in the order they are edited: depth first, the sub-cells
// of a composite sub-cell before it, the whole cell last.
void CollecterSousCellules(TypeInfosCell& ACellule, std::vector<TypeInfosCell*>& AListe);

// A one-line band of AHauteurLigne inside ARect, AMarge from its sides (ARect when AMarge <= 0).
TRect RectLigneTexte(const TRect& ARect, int32_t AMarge, int32_t AHauteurLigne);

// The frame around an edited cell: grown by AEpaisseur, its top kept on a fixed row, held
// inside the grid's width.
TRect RectCadreEdition(const TRect& ACellule, int32_t AEpaisseur, bool AHautFixe,
                       int32_t ALargeurGrille);

} // namespace EditionListe

// The grid's editing run and cell edit (the grid declares it a friend).
class TEditionListe {
public:
    static bool EditerCelluleDepuis(TKorvaListe& G, TListCoord ACell, uint8_t AOrigine, int32_t X,
                                    int32_t Y);
    static void AppliquerEdition(TKorvaListe& G, TAbstractInfoColonne* AColonne, int32_t ACol,
                                 int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                 bool& AContinuerEdition, uint8_t AMode, const TRect& ARect,
                                 std::vector<int32_t>& AIds);
    static void DebuterEditionCellule(TKorvaListe& G, const TListCoord& ACell);
    static void TerminerEditionCellule(TKorvaListe& G);
    static void DessinerCadreEdition(TKorvaListe& G);
    static EditionListe::TypeMarcheEdition Marche(TKorvaListe& G);
};
