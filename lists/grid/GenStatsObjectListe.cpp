/*
 * Passes the statistics' questions on to the grid and turns a set of selected cells into data
 * lines. The methods that need the grid test FListe first, so they keep answering after
 * OublierListe, with empty or default results. DefinirCellulesSelectionnees needs no grid: it
 * fills the data and the kept cells that GetDonnees and GetCellulesSelectionnees hand out
 * afterwards.
 */
#include "lists/grid/GenStatsObjectListe.h"

#include "lists/grid/KorvaListe.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_Lvl, u"Niveau %d");

KT_DEFINIR_CLASSE(TGenStatsObjectListe, TGenStatsObject, IDataSourceListe, IDataAccess)

TGenStatsObjectListe::TGenStatsObjectListe(TKorvaListe* AListe) : FListe(AListe) {}

void TGenStatsObjectListe::PreparerColonne(TAbstractInfoColonne* AColonne) {
    if (FListe) FListe->PreparerStatistiquesColonne(AColonne);
}

void TGenStatsObjectListe::GetColonnes(std::vector<TAbstractInfoColonne*>& AColonnes,
                                       String& ANomTri1, String& ANomTri2) {
    // Cleared before the test on the grid, so the caller's earlier content does not survive when
    // there is none.
    AColonnes.clear();
    ANomTri1.clear();
    ANomTri2.clear();
    if (!FListe) return;
    // Null columns are left out, so a place in AColonnes equals the index GetColonne takes only
    // when none was null.
    for (int32_t c = 0; c < FListe->ColonnesVisibles().Count(); ++c)
        if (TAbstractInfoColonne* colonne = FListe->ColonneVisibleA(c))
            AColonnes.push_back(colonne);
    ANomTri1 = FListe->NomColonneTriTableur(1);
    ANomTri2 = FListe->NomColonneTriTableur(2);
}

std::array<String, TGenStatsObject::kNombreNiveaux> TGenStatsObjectListe::GetNomsNiveaux() {
    std::array<String, kNombreNiveaux> noms;
    // The default names go in first; a slot with a caption then overwrites its own entry.
    for (int32_t k = 0; k < kNombreNiveaux; ++k)
        noms[size_t(k)] = Format(RS_Lvl, {k + 1});
    if (!FListe) return noms;
    const int32_t nombre = FListe->NombreNiveaux();
    for (int32_t slot = 0; slot < 10; ++slot) {
        String libelle;
        if (!FListe->LibelleNiveauTableur(slot, libelle)) continue;
        // Slots run from the deepest level up: with 3 levels, slot 0 names entry 2 and slot 2
        // names entry 0, while slot 3 gives -1 and is dropped.
        const int32_t indice = nombre - slot - 1;
        if (indice >= 0 && indice < kNombreNiveaux) noms[size_t(indice)] = libelle;
    }
    return noms;
}

TAbstractInfoColonne* TGenStatsObjectListe::GetColonne(int32_t AIndex) {
    return FListe ? FListe->ColonneVisibleA(AIndex) : nullptr;
}

void TGenStatsObjectListe::GetNomCellule(String& ANom, const TListCoord& ACoord) {
    ANom = FListe ? FListe->NomCelluleTableur(ACoord) : String();
}

void TGenStatsObjectListe::MontrerColonnes(TAbstractInfoColonne* AColonneSelection,
                                           TAbstractInfoColonne* AColonneSurlignee) {
    if (!FListe) return;
    for (int32_t c = 0; c < FListe->ColonnesVisibles().Count(); ++c)
        if (TAbstractInfoColonne* colonne = FListe->ColonneVisibleA(c))
            colonne->Highlighted = false;
    // Comes after the clearing loop, which would otherwise remove the highlight again.
    if (AColonneSurlignee) AColonneSurlignee->Highlighted = true;
    if (AColonneSelection && !AColonneSelection->Selected) {
        const int32_t col = FListe->ColonneGrilleDe(AColonneSelection);
        if (col >= 0) FListe->SelectionnerColonneTableur(col);
    }
    FListe->Invalidate();
}

void TGenStatsObjectListe::MontrerCellules(const std::vector<TListCoord>& ACellules) {
    if (FListe) FListe->EncadrerCellulesTableur(ACellules);
}

String TGenStatsObjectListe::TexteReferenceCellule(const TPoint& APosition) {
    // APosition holds a column and a row, not pixels.
    return FListe ? FListe->NomCelluleTableur(TListCoord{APosition.X, APosition.Y}) : String();
}

void TGenStatsObjectListe::SelectionnerCellules(const std::vector<TPoint>& APositions) {
    if (!FListe) return;
    std::vector<TListCoord> cellules;
    cellules.reserve(APositions.size());
    for (const TPoint& p : APositions)
        cellules.push_back(TListCoord{p.X, p.Y});
    FListe->SelectionnerCellulesTableur(cellules);
}

void TGenStatsObjectListe::DefinirCellulesSelectionnees(
    const std::vector<TypeInfosCell>& ACellules) {
    // The cells are copied before the data is rebuilt, and the loop reads the copy. Passing back
    // the reference got from GetCellulesSelectionnees therefore works too, as a vector may be
    // assigned to itself. An empty array leaves no cells and adds no line.
    FSelection = ACellules;
    TXiStatsData& donnees = Donnees();
    donnees.Vider();
    for (const TypeInfosCell& c : FSelection) {
        TLigneDonneesStats l;
        // Read before Ajouter, so the line does not count itself.
        l.FChampTri = donnees.Nombre();
        l.FColonne = c.FCellPos.X;
        l.FLevel = c.Level;
        l.FType = c.FDrawCell;
        l.FValue = c;
        donnees.Ajouter(std::move(l));
    }
}
