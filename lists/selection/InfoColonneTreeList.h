#pragma once
// The single column of a tree list: it completes each node line's grouping information (the
// grid draws the expand button and the indentation from it), paints the rest of the line
// (check box, images, caption, counts), the path of the selected node in the title row, and
// edits a caption in place.

#include "lists/grid/InfoColonneGrille.h"

#include <cstdint>

class TKtTreeviewListe;
struct TypeTreeNode;

class TInfoColonneTreeList : public TAbstractInfoColonne {
    KT_CLASSE(TInfoColonneTreeList, TAbstractInfoColonne)
public:
    // Named "0", of width 0, without titles; not yet registered in the list's grid.
    static TInfoColonneTreeList* CreateColTreeList(TKtTreeviewListe* AListe);

    void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                   TListOrmelDrawState AState,
                                   const TypeInfoCumul& AInfosCumul) override;
    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                             TypeInfosCell& ASpecialiserCell) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;

    // The left edge of a node line's check box in the grid's coordinates, for a line whose
    // grouping lead-in starts at ALeft (the cell's left).
    int32_t GaucheCoche(const TypeTreeNode& ANode, int32_t ALeft) const;
    // The checked descendants and those with a check box, at every depth, ANumero excluded.
    void CompterCoches(uint32_t ANumero, int32_t& ACoches, int32_t& ACochables) const;

    TKtTreeviewListe* FTreeview = nullptr;
};
