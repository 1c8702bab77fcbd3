#pragma once
// What the grid learned about each cell it painted: the cell record, the grouping record,
// the state, the rectangle, the grid lines and the colours. Hit tests, hints and the fixed
// parts read these entries instead of asking the display table again. The entries are kept
// in rows, one per painted grid row, and reused from paint to paint: only their content is
// rebuilt.

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAbstractInfoColonne;

// Finalises and zeroes a cached grouping record.
void LibererInfosCumul(TypeInfoCumul& AInfosCumul);

class TMetaInfosCell {
public:
    // Invalidated.
    TMetaInfosCell();

    // Not a painted cell any more: no position, no article, no column, empty records.
    void Invalider();
    void AssignPosCellRect(int32_t ACol, int32_t ARow, const TRect& ACellRect);

    TypeInfosCell FInfosCell;
    bool FInitialized = false;
    TypeInfoCumul FInfosCumul;
    TListOrmelDrawState FState;
    TOrmelDrawState FAlternance = gdAlternate1;
    TRect FCellRect;
    int32_t FWidthVert = 0;
    int32_t FWidthHorz = 0;
    TColor FColorHorz = 0;
    TColor FColorVert = 0;
    TListCoord FPositionCell{-1, -1};
    std::vector<TPoint> FTabRightVertPoints;
    std::vector<TPoint> FTabHorzPoints;
    std::vector<TPoint> FTabLeftVertPoints;
    bool FResultatGetInfosCell = false;
    Cardinal FNumeroArticle = 0;
    int32_t FPropagateToJ = 0;
    TAbstractInfoColonne* FInfoCol = nullptr; // not owned
    int32_t FLeftCol = 0;
    int32_t FRightCol = 0;
    TypeCadran FCadran = cCentral;
    TColor FBrushColor = 0;
    TColor FFontColor = 0;
};

// The entries of one painted grid row; owns them.
class TLigneMetaInfosCells {
public:
    int32_t Count() const { return static_cast<int32_t>(FCellules.size()); }
    TMetaInfosCell& operator[](int32_t AIndex) { return *FCellules.at(size_t(AIndex)); }
    const TMetaInfosCell& operator[](int32_t AIndex) const { return *FCellules.at(size_t(AIndex)); }
    // ANombre entries: the existing ones are kept as they are (with their buffers), new ones
    // come invalidated, the ones past ANombre are freed.
    void Dimensionner(int32_t ANombre);
    void InvaliderTout();

private:
    std::vector<std::unique_ptr<TMetaInfosCell>> FCellules;
};

// The painted rows of the grid, one line of entries per visible row; owns them. Lines and
// entries are made once and reused.
class TMatriceMetaInfosCells {
public:
    int32_t Count() const { return static_cast<int32_t>(FLignes.size()); }
    TLigneMetaInfosCells& operator[](int32_t AIndex) { return *FLignes.at(size_t(AIndex)); }
    const TLigneMetaInfosCells& operator[](int32_t AIndex) const {
        return *FLignes.at(size_t(AIndex));
    }
    // ALignes lines of AColonnes entries each, every entry invalidated before a build.
    void Preparer(int32_t ALignes, int32_t AColonnes);

private:
    std::vector<std::unique_ptr<TLigneMetaInfosCells>> FLignes;
};
