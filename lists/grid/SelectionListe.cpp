/*
 * Keeps a cell selection in two parts that read as one sequence: blocks of rows crossed with
 * columns, less the cells in FRetirees, then the explicit cells of FCellules. The iterator walks
 * the blocks first and the explicit cells after them, and equality, EnVecteur and part of Element
 * rely on it. FCellules and FMembres hold the same cells, one for the order and one for lookup, so
 * a change to either must reach both. The total is computed from FNombreBlocs and the two
 * container sizes, which must stay in step.
 */
#include "lists/grid/SelectionListe.h"

#include <algorithm>
#include <stdexcept>

TSelectionCellules::TIterateur::TIterateur(const TSelectionCellules* ASelection, bool AFin)
    : FSelection(ASelection) {
    // The end has both indexes past their last element and row and column at 0. That is the state
    // reached after the last cell, so comparing positions is enough.
    if (AFin) {
        FBloc = ASelection->FBlocs.size();
        FExplicite = ASelection->FCellules.size();
        return;
    }
    if (!ASelection->FBlocs.empty()) FLigne = ASelection->FBlocs[0].PremiereLigne;
    Caler();
}

// Carries an overflowing column to the next row, an overflowing row to the next block, and steps
// over removed cells. With rows 2 to 3 and columns {1, 4}, advancing from (4, 2) makes FColonne 2,
// which becomes column index 0 on row 3: cell (1, 3).
void TSelectionCellules::TIterateur::Caler() {
    const auto& blocs = FSelection->FBlocs;
    while (FBloc < blocs.size()) {
        const TBloc& b = blocs[FBloc];
        if (FColonne >= b.Colonnes.size()) {
            FColonne = 0;
            ++FLigne;
        }
        if (FLigne > b.DerniereLigne || b.Colonnes.empty()) {
            ++FBloc;
            FColonne = 0;
            FLigne = FBloc < blocs.size() ? blocs[FBloc].PremiereLigne : 0;
            continue;
        }
        FCourante = {b.Colonnes[FColonne], FLigne};
        if (FSelection->FRetirees.empty() || !FSelection->FRetirees.count(FCourante)) return;
        ++FColonne;
    }
    // Without this reset the position after the last block would not compare equal to end().
    FLigne = 0;
    FColonne = 0;
    if (FExplicite < FSelection->FCellules.size()) FCourante = FSelection->FCellules[FExplicite];
}

void TSelectionCellules::TIterateur::Avancer() {
    if (FBloc < FSelection->FBlocs.size()) {
        ++FColonne;
        Caler();
    } else if (FExplicite < FSelection->FCellules.size()) {
        ++FExplicite;
        if (FExplicite < FSelection->FCellules.size())
            FCourante = FSelection->FCellules[FExplicite];
    }
}

// Ignores removals: callers check FRetirees themselves.
bool TSelectionCellules::DansBlocs(const TListCoord& ACell) const {
    // The blocks ascend by row: the one that may hold the row is found by halving.
    const auto b = std::partition_point(FBlocs.begin(), FBlocs.end(),
                                        [&](const TBloc& B) { return B.DerniereLigne < ACell.Y; });
    return b != FBlocs.end() && ACell.Y >= b->PremiereLigne &&
           std::find(b->Colonnes.begin(), b->Colonnes.end(), ACell.X) != b->Colonnes.end();
}

bool TSelectionCellules::Contient(const TListCoord& ACell) const {
    // The explicit set is asked first, because a cell removed from a block and added again is in
    // both FRetirees and FMembres.
    if (FMembres.count(ACell)) return true;
    return !FBlocs.empty() && DansBlocs(ACell) && !FRetirees.count(ACell);
}

bool TSelectionCellules::ContientLigne(int32_t ARow) const {
    const auto b = std::partition_point(FBlocs.begin(), FBlocs.end(),
                                        [&](const TBloc& B) { return B.DerniereLigne < ARow; });
    if (b != FBlocs.end() && ARow >= b->PremiereLigne)
        for (const int32_t c : b->Colonnes)
            if (!FRetirees.count({c, ARow})) return true;
    for (const TListCoord& c : FCellules)
        if (c.Y == ARow) return true;
    return false;
}

// A cell taken out of a block and added again goes to the end, and its entry in FRetirees stays. A
// block of 6 cells then counts 6 - 1 + 1 = 6.
bool TSelectionCellules::Ajouter(const TListCoord& ACell) {
    if (Contient(ACell)) return false;
    FCellules.push_back(ACell);
    FMembres.insert(ACell);
    return true;
}

bool TSelectionCellules::Retirer(const TListCoord& ACell) {
    if (FMembres.erase(ACell)) {
        FCellules.erase(std::find(FCellules.begin(), FCellules.end(), ACell));
        return true;
    }
    if (FBlocs.empty() || !DansBlocs(ACell)) return false;
    // False when the cell was already removed, so it is not counted twice.
    return FRetirees.insert(ACell).second;
}

void TSelectionCellules::Vider() {
    FBlocs.clear();
    FNombreBlocs = 0;
    FRetirees.clear();
    FCellules.clear();
    FMembres.clear();
}

void TSelectionCellules::AjouterBloc(int32_t APremiereLigne, int32_t ADerniereLigne,
                                     std::vector<int32_t> AColonnes) {
    // Both checks come before the test for an empty block, so even a block that would be dropped
    // must respect the order. DansBlocs and ContientLigne search by halving and need ascending
    // rows.
    if (!FCellules.empty()) throw std::logic_error("block after explicit cells");
    if (!FBlocs.empty() && APremiereLigne <= FBlocs.back().DerniereLigne)
        throw std::logic_error("blocks must ascend by row");
    TBloc b{APremiereLigne, ADerniereLigne, std::move(AColonnes)};
    if (b.Nombre() == 0) return;
    FNombreBlocs += b.Nombre();
    FBlocs.push_back(std::move(b));
}

void TSelectionCellules::Affecter(const std::vector<TListCoord>& ACellules) {
    Vider();
    FCellules.reserve(ACellules.size());
    FMembres.reserve(ACellules.size());
    for (const TListCoord& c : ACellules)
        if (FMembres.insert(c).second) FCellules.push_back(c);
}

TListCoord TSelectionCellules::Premiere() const {
    return Vide() ? TListCoord{-1, -1} : *begin();
}

TListCoord TSelectionCellules::Element(int32_t AIndice) const {
    if (AIndice < 0 || AIndice >= NombreLong()) return {-1, -1};
    int64_t reste = AIndice;
    if (FRetirees.empty()) {
        // Straight to the cell: blocks hold no gap.
        for (const TBloc& b : FBlocs) {
            if (reste < b.Nombre()) {
                // With rows 5 to 7 and columns {2, 3}, index 3 gives column index 3 % 2 = 1 and
                // row 5 + 3 / 2 = 6: cell (3, 6).
                const int64_t n = int64_t(b.Colonnes.size());
                return {b.Colonnes[size_t(reste % n)], b.PremiereLigne + int32_t(reste / n)};
            }
            reste -= b.Nombre();
        }
        return FCellules[size_t(reste)];
    }
    // Removed cells break that arithmetic, so a position inside the blocks is found by walking;
    // explicit cells are still reached directly.
    const int64_t dansBlocs = FNombreBlocs - int64_t(FRetirees.size());
    if (reste >= dansBlocs) return FCellules[size_t(reste - dansBlocs)];
    for (TIterateur i = begin(); i != end(); ++i, --reste)
        if (reste == 0) return *i;
    return {-1, -1};
}

bool TSelectionCellules::Intersecte(int32_t ACol0, int32_t ACol1, int32_t ARow0,
                                    int32_t ARow1) const {
    for (const TBloc& b : FBlocs) {
        const int32_t haut = std::max(ARow0, b.PremiereLigne);
        const int32_t bas = std::min(ARow1, b.DerniereLigne);
        for (const int32_t c : b.Colonnes) {
            if (c < ACol0 || c > ACol1) continue;
            // The rows in view are few: the removed cells are looked up one by one.
            for (int32_t r = haut; r <= bas; ++r)
                if (FRetirees.empty() || !FRetirees.count({c, r})) return true;
        }
    }
    for (const TListCoord& c : FCellules)
        if (c.X >= ACol0 && c.X <= ACol1 && c.Y >= ARow0 && c.Y <= ARow1) return true;
    return false;
}

std::vector<TListCoord> TSelectionCellules::EnVecteur() const {
    std::vector<TListCoord> v;
    v.reserve(size_t(NombreLong()));
    for (const TListCoord& c : *this)
        v.push_back(c);
    return v;
}

bool operator==(const TSelectionCellules& A, const TSelectionCellules& B) {
    if (A.NombreLong() != B.NombreLong()) return false;
    // When either side has blocks the cells are compared one by one, so a block equals an explicit
    // list of the same cells in the same order.
    if (A.FBlocs.empty() && B.FBlocs.empty()) return A.FCellules == B.FCellules;
    return std::equal(A.begin(), A.end(), B.begin(), B.end());
}

bool operator==(const TSelectionCellules& A, const std::vector<TListCoord>& B) {
    if (A.NombreLong() != int64_t(B.size())) return false;
    return std::equal(A.begin(), A.end(), B.begin(), B.end());
}
