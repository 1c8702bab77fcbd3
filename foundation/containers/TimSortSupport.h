#pragma once
// Support of the stable merge sort (TimSort) that the list data store runs on its article
// collections: the minimum run length, the stack of pending runs, the merge buffer, the
// bounds check of a sort call and the error of an inconsistent comparer.
//
// The sort creates one TEtatTimSort per call. Its merge buffer is at first one that the
// call itself owns (256 elements, no heap use for small merges), replaced by a heap
// buffer when a merge needs more; only a heap buffer is freed, with the state.

#include <cstddef>
#include <cstdint>

// Three-way comparison of two elements of the sorted array.
using TComparaisonTimSort = int (*)(void* AContexte, const void* A, const void* B);

struct TRunTimSort {
    int32_t Debut;
    int32_t Longueur;
};

struct TEtatTimSort {
    // Below this length a range is sorted without runs on the stack.
    static constexpr int32_t kSeuilFusion = 32;
    static constexpr int32_t kMinGallopInitial = 7;
    static constexpr int32_t kCapaciteTamponLocal = 256;
    // Run lengths grow at least as fast as Fibonacci numbers along the stack, so this
    // many runs cover any 32-bit array length with room to spare.
    static constexpr int32_t kCapacitePileRuns = 85;

    explicit TEtatTimSort(TComparaisonTimSort AComparateur = nullptr, void* AContexte = nullptr,
                          void* ATamponLocal = nullptr, int32_t ACapaciteTamponLocal = 0) noexcept;
    ~TEtatTimSort();
    TEtatTimSort(const TEtatTimSort&) = delete;
    TEtatTimSort& operator=(const TEtatTimSort&) = delete;

    // Makes the merge buffer hold at least ABesoin elements of ATailleElement bytes.
    void AssurerCapacite(int32_t ABesoin, size_t ATailleElement);
    // The capacity that AssurerCapacite takes for a need: the smallest power of two above
    // it, or the need itself when that power overflows 32 bits.
    static int32_t CapacitePour(int32_t ABesoin) noexcept;

    bool TamponSurLeTas() const noexcept { return FTamponSurLeTas; }

    TComparaisonTimSort Comparateur;
    void* Contexte;
    int32_t MinGallop = kMinGallopInitial;
    TRunTimSort Runs[kCapacitePileRuns] = {};
    int32_t TaillePile = 0;
    // Uninitialised storage of CapaciteTampon elements.
    void* Tampon;
    int32_t CapaciteTampon;

private:
    bool FTamponSurLeTas = false;
};

namespace TimSortSupport {

// The minimum run length for a range of AN elements.
int32_t TimSortLongueurRunMin(int32_t AN) noexcept;

// Pushes the run {ADebut, ALongueur} on the state's stack.
void TimSortEmpilerRun(TEtatTimSort& AEtat, int32_t ADebut, int32_t ALongueur);

// The bounds of a sort call over [AFrom, ATo) of an array of ALongueurTableau elements.
void TimSortVerifierBornes(int32_t ALongueurTableau, int32_t AFrom, int32_t ATo);

// Raised when a merge finds the comparer inconsistent.
[[noreturn]] void LeverErreurContratComparaison();

} // namespace TimSortSupport
