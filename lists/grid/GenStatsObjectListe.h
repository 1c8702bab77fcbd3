#pragma once
// The statistics source over a grid: the statistics read the grid's displayed columns and
// their cells, its sort keys' columns, its grouping levels' names and its cells' spreadsheet
// names, and show on the grid the column or the cells a chart points at. The statistics
// window reads it as a data source: the cells the list hands it at the end of a selection
// become its statistics data.

#include "lists/statistics/StatistiquesListe.h"

class TKorvaListe;

// "Niveau %d"
extern const TChaineRessource RS_Lvl;

class TGenStatsObjectListe : public TGenStatsObject,
                             public virtual IDataSourceListe,
                             public virtual IDataAccess {
    KT_CLASSE(TGenStatsObjectListe, TGenStatsObject)
public:
    // The grid is not owned. Whoever shows the statistics may hold the source past the grid:
    // the list makes it forget the grid as the mode ends, and each operation then reaches
    // nothing (no column, empty names, the default level names).
    explicit TGenStatsObjectListe(TKorvaListe* AListe);
    void OublierListe() { FListe = nullptr; }

    void PreparerColonne(TAbstractInfoColonne* AColonne) override;
    void GetColonnes(std::vector<TAbstractInfoColonne*>& AColonnes, String& ANomTri1,
                     String& ANomTri2) override;
    // Entry k is "Niveau k+1" unless the grid's owner names that level: its slot of level
    // NombreNiveaux - s gives its caption to entry NombreNiveaux - s - 1 (entries outside
    // 0 .. 8 are skipped).
    std::array<String, kNombreNiveaux> GetNomsNiveaux() override;
    TAbstractInfoColonne* GetColonne(int32_t AIndex) override;
    void GetNomCellule(String& ANom, const TListCoord& ACoord) override;
    // Only AColonneSurlignee stays highlighted; AColonneSelection, when not selected yet, is
    // selected as a whole column; the grid repaints.
    void MontrerColonnes(TAbstractInfoColonne* AColonneSelection,
                         TAbstractInfoColonne* AColonneSurlignee) override;
    // An empty array only repaints the grid.
    void MontrerCellules(const std::vector<TListCoord>& ACellules) override;

    // IDataSourceListe (GetColonne and GetNomsNiveaux above answer it too).
    String TexteReferenceCellule(const TPoint& APosition) override;
    void SelectionnerCellules(const std::vector<TPoint>& APositions) override;
    // One data line per cell: its grid column, its level, its kind and the cell.
    void DefinirCellulesSelectionnees(const std::vector<TypeInfosCell>& ACellules) override;
    // IDataAccess.
    const TXiStatsData& GetDonnees() override { return Donnees(); }
    const std::vector<TypeInfosCell>& GetCellulesSelectionnees() override { return FSelection; }

    TKorvaListe* Liste() const { return FListe; }

private:
    TKorvaListe* FListe;
    std::vector<TypeInfosCell> FSelection;
};
