/*
 * Empties and resizes the cached cell entries before a paint fills them again. Preparer sizes the
 * rows, each row sizes its entries, and a final sweep invalidates the kept ones along with the
 * new.
 */
#include "lists/grid/MetaInfosCell.h"

#include <algorithm>

void LibererInfosCumul(TypeInfoCumul& AInfosCumul) {
    AInfosCumul = TypeInfoCumul();
}

TMetaInfosCell::TMetaInfosCell() {
    Invalider();
}

// The state, alternation, colours, line widths, line points and column bounds keep their old
// values, so they mean nothing until the next build writes them.
void TMetaInfosCell::Invalider() {
    FInitialized = false;
    FCadran = cCentral;
    FPositionCell = TListCoord{-1, -1};
    FNumeroArticle = 0;
    FResultatGetInfosCell = false;
    FInfoCol = nullptr;
    LibererInfosCumul(FInfosCumul);
    FInfosCell = TypeInfosCell();
    FCellRect = TRect();
}

void TMetaInfosCell::AssignPosCellRect(int32_t ACol, int32_t ARow, const TRect& ACellRect) {
    FPositionCell = TListCoord{ACol, ARow};
    FCellRect = ACellRect;
}

void TLigneMetaInfosCells::Dimensionner(int32_t ANombre) {
    // A negative count is taken as 0 and frees the whole row.
    const size_t n = size_t(std::max(ANombre, 0));
    if (n < FCellules.size()) FCellules.resize(n);
    while (FCellules.size() < n)
        FCellules.push_back(std::make_unique<TMetaInfosCell>());
}

void TLigneMetaInfosCells::InvaliderTout() {
    for (auto& c : FCellules)
        c->Invalider();
}

void TMatriceMetaInfosCells::Preparer(int32_t ALignes, int32_t AColonnes) {
    const size_t n = size_t(std::max(ALignes, 0));
    if (n < FLignes.size()) FLignes.resize(n);
    while (FLignes.size() < n)
        FLignes.push_back(std::make_unique<TLigneMetaInfosCells>());
    for (auto& ligne : FLignes) {
        ligne->Dimensionner(AColonnes);
        ligne->InvaliderTout();
    }
}
