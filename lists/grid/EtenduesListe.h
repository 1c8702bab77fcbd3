#pragma once
// Running sums over the sizes of a grid's rows (or columns) as they scroll, so that a scroll
// bar turns an offset in pixels into a first visible row and back without walking every row.
//
// The sizes are read through a reader, never copied: the index keeps, per block of 64
// entries, the sum of the sizes and the count of entries above 0, in a Fenwick tree over the
// blocks (12 bytes per 64 rows). A sum of steps (size plus the line width L per shown entry)
// over any range, and the first index at which such a running sum reaches a value, cost one
// walk of the tree plus at most one block read (O(log N + 64)). Sums are 64-bit: 134 M rows
// of 26 px pass 2^31.
//
// A change of one size is followed in O(log N); a change the owner cannot name entry by
// entry (counts, defaults, a new scale, a new set of hidden rows) invalidates the index,
// which is rebuilt in one pass at its next query.

#include <cstdint>
#include <functional>
#include <vector>

class TEtenduesListe {
public:
    using TLecteurNombre = std::function<int32_t()>;
    // The size of entry AIndex (0 .. count - 1); a size below 0 counts as 0.
    using TLecteurTaille = std::function<int32_t(int32_t AIndex)>;

    // How one entry steps: its size, plus ALigne when it shows (size above 0), or every
    // entry when AVidesComptent (columns: the geometry draws a line after every column).
    struct TPas {
        int32_t Ligne = 0;
        bool VidesComptent = false;
        // 0 counts only the lines (and AVidesComptent, the entries): the count of shown
        // entries with Ligne = 1.
        int32_t PoidsTaille = 1;
    };

    static constexpr int32_t kTailleBloc = 64;

    TEtenduesListe(TLecteurNombre ANombre, TLecteurTaille ATaille);

    // Rebuilt at the next query.
    void Invalider() { FValide = false; }
    bool Valide() const { return FValide; }
    // Entry AIndex changed size: the tree follows it when built (else nothing to do).
    void TailleChangee(int32_t AIndex);

    // The count read at the last build (the index is rebuilt first when the reader's count
    // moved).
    int32_t Nombre();
    // The reader's size of AIndex, 0 outside 0 .. count - 1 and below 0.
    int32_t Taille(int32_t AIndex);

    // The sum of the steps of entries ADebut .. AFin - 1 (bounds clamped to 0 .. count).
    int64_t Somme(int32_t ADebut, int32_t AFin, const TPas& APas);
    // The smallest m in 0 .. count whose sum over 0 .. m - 1 reaches AValeur; count + 1 when
    // even the whole sum stays below it.
    int32_t PremierAtteignant(int64_t AValeur, const TPas& APas);
    // The first entry at or after AIndex whose size is above 0 (count when none), and the
    // last one before AIndex (-1 when none).
    int32_t AfficheeSuivante(int32_t AIndex);
    int32_t AfficheePrecedente(int32_t AIndex);

    // How many times the index was built: a test sees that a change was followed in place.
    int64_t Constructions() const { return FConstructions; }

private:
    struct TNoeud {
        int64_t Taille = 0;
        int32_t Affichees = 0;
    };

    void Valider();
    void Construire();
    TNoeud Bloc(int32_t ABloc);
    int32_t TailleLue(int32_t AIndex) const;
    // The entries the tree node k (1-based) covers.
    int64_t EntreesNoeud(int32_t ANoeud) const;
    int64_t Valeur(const TNoeud& ANoeud, int64_t AEntrees, const TPas& APas) const;
    int64_t SommePrefixe(int32_t AFin, const TPas& APas);

    TLecteurNombre FLecteurNombre;
    TLecteurTaille FLecteurTaille;
    std::vector<TNoeud> FArbre; // 1-based Fenwick tree over the blocks
    int32_t FNombre = 0;
    int32_t FBlocs = 0;
    bool FValide = false;
    int64_t FConstructions = 0;
};
