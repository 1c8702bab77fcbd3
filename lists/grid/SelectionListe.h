#pragma once
// The grid's cell selection: cells in the order they were added, each once, with a constant
// time membership test. Selecting every cell keeps blocks (a range of rows crossed with a
// list of columns) instead of the cells themselves: they are walked when read, never
// stored one by one. Cells removed from a block are remembered aside; a cell added after
// the blocks goes to the end of the explicit list.

#include "lists/data/TypesListeKorva.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <unordered_set>
#include <vector>

// Cells by row, then by column, each compared as integers: -1, 0 or 1.
struct TSelectCellByRowComparer {
    static int32_t Compare(const TListCoord& A, const TListCoord& B) {
        if (A.Y != B.Y) return A.Y < B.Y ? -1 : 1;
        if (A.X != B.X) return A.X < B.X ? -1 : 1;
        return 0;
    }
    bool operator()(const TListCoord& A, const TListCoord& B) const { return Compare(A, B) < 0; }
};

struct THacheCoord {
    size_t operator()(const TListCoord& C) const noexcept {
        const uint64_t v = (uint64_t(uint32_t(C.X)) << 32) | uint32_t(C.Y);
        // A 64-bit mix: neighbouring cells spread over the buckets.
        uint64_t h = v * 0x9E3779B97F4A7C15ull;
        return size_t(h ^ (h >> 29));
    }
};

class TSelectionCellules {
public:
    // Rows APremiere to ADerniere (inclusive, ascending) crossed with the columns, row by
    // row; each row lists the columns in their order.
    struct TBloc {
        int32_t PremiereLigne = 0;
        int32_t DerniereLigne = -1;
        std::vector<int32_t> Colonnes;
        int64_t Nombre() const {
            return DerniereLigne < PremiereLigne
                       ? 0
                       : int64_t(DerniereLigne - PremiereLigne + 1) * int64_t(Colonnes.size());
        }
    };

    class TIterateur {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TListCoord;
        using difference_type = std::ptrdiff_t;
        using pointer = const TListCoord*;
        using reference = const TListCoord&;

        TIterateur() = default;
        const TListCoord& operator*() const { return FCourante; }
        const TListCoord* operator->() const { return &FCourante; }
        TIterateur& operator++() {
            Avancer();
            return *this;
        }
        TIterateur operator++(int) {
            TIterateur t = *this;
            Avancer();
            return t;
        }
        friend bool operator==(const TIterateur& A, const TIterateur& B) {
            return A.FBloc == B.FBloc && A.FLigne == B.FLigne && A.FColonne == B.FColonne &&
                   A.FExplicite == B.FExplicite;
        }

    private:
        friend class TSelectionCellules;
        TIterateur(const TSelectionCellules* ASelection, bool AFin);
        void Avancer();
        // Stops on the current position when it holds a cell, else moves to the next one.
        void Caler();

        const TSelectionCellules* FSelection = nullptr;
        size_t FBloc = 0;
        int32_t FLigne = 0;
        size_t FColonne = 0;
        size_t FExplicite = 0;
        TListCoord FCourante{-1, -1};
    };

    using value_type = TListCoord;
    using const_iterator = TIterateur;
    using iterator = TIterateur;

    TSelectionCellules() = default;
    TSelectionCellules(std::initializer_list<TListCoord> ACellules) { Affecter(ACellules); }
    // The cells in that order, each once.
    TSelectionCellules(const std::vector<TListCoord>& ACellules) { Affecter(ACellules); }

    int32_t Nombre() const { return int32_t(NombreLong()); }
    int64_t NombreLong() const {
        return FNombreBlocs - int64_t(FRetirees.size()) + int64_t(FCellules.size());
    }
    bool Vide() const { return NombreLong() == 0; }
    bool Compacte() const { return !FBlocs.empty(); }
    const std::vector<TBloc>& Blocs() const { return FBlocs; }

    bool Contient(const TListCoord& ACell) const;
    // Whether a cell of the row is selected.
    bool ContientLigne(int32_t ARow) const;
    // Appends the cell when absent: true when added.
    bool Ajouter(const TListCoord& ACell);
    bool Retirer(const TListCoord& ACell);
    void Vider();
    // Appends a block below the last one (rows ascending, no overlap): blocks come before
    // every explicit cell, so the list must hold none yet.
    void AjouterBloc(int32_t APremiereLigne, int32_t ADerniereLigne,
                     std::vector<int32_t> AColonnes);
    void Affecter(const std::vector<TListCoord>& ACellules);
    void Affecter(std::initializer_list<TListCoord> ACellules) {
        Affecter(std::vector<TListCoord>(ACellules));
    }
    // The first cell, (-1, -1) when empty.
    TListCoord Premiere() const;
    // The AIndice-th cell (0-based) in list order; (-1, -1) out of range.
    TListCoord Element(int32_t AIndice) const;
    // Whether a selected cell lies in the columns [ACol0, ACol1] and rows [ARow0, ARow1].
    bool Intersecte(int32_t ACol0, int32_t ACol1, int32_t ARow0, int32_t ARow1) const;
    std::vector<TListCoord> EnVecteur() const;

    TIterateur begin() const { return TIterateur(this, false); }
    TIterateur end() const { return TIterateur(this, true); }

    // Same cells in the same order.
    friend bool operator==(const TSelectionCellules& A, const TSelectionCellules& B);
    friend bool operator==(const TSelectionCellules& A, const std::vector<TListCoord>& B);

private:
    bool DansBlocs(const TListCoord& ACell) const;

    std::vector<TBloc> FBlocs;
    int64_t FNombreBlocs = 0;
    // Cells of the blocks no longer selected.
    std::unordered_set<TListCoord, THacheCoord> FRetirees;
    // The cells added one by one, in order, and the same as a set.
    std::vector<TListCoord> FCellules;
    std::unordered_set<TListCoord, THacheCoord> FMembres;
};
