#include "foundation/containers/TimSortSupport.h"

#include "platform/rtl/Exceptions.h"

#include <new>

TEtatTimSort::TEtatTimSort(TComparaisonTimSort AComparateur, void* AContexte, void* ATamponLocal,
                           int32_t ACapaciteTamponLocal) noexcept
    : Comparateur(AComparateur), Contexte(AContexte), Tampon(ATamponLocal),
      CapaciteTampon(ATamponLocal ? ACapaciteTamponLocal : 0) {}

TEtatTimSort::~TEtatTimSort() {
    if (FTamponSurLeTas) ::operator delete(Tampon);
}

int32_t TEtatTimSort::CapacitePour(int32_t ABesoin) noexcept {
    uint32_t n = static_cast<uint32_t>(ABesoin);
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    ++n;
    return n == 0 || n > static_cast<uint32_t>(INT32_MAX) ? ABesoin : static_cast<int32_t>(n);
}

void TEtatTimSort::AssurerCapacite(int32_t ABesoin, size_t ATailleElement) {
    if (CapaciteTampon >= ABesoin) return;
    const int32_t capacite = CapacitePour(ABesoin);
    // Allocated before the old buffer goes, so a failure leaves the state as it was.
    void* nouveau = ::operator new(static_cast<size_t>(capacite) * ATailleElement);
    if (FTamponSurLeTas) ::operator delete(Tampon);
    Tampon = nouveau;
    CapaciteTampon = capacite;
    FTamponSurLeTas = true;
}

namespace TimSortSupport {

int32_t TimSortLongueurRunMin(int32_t AN) noexcept {
    int32_t r = 0;
    while (AN >= TEtatTimSort::kSeuilFusion) {
        r |= AN & 1;
        AN >>= 1;
    }
    return AN + r;
}

void TimSortEmpilerRun(TEtatTimSort& AEtat, int32_t ADebut, int32_t ALongueur) {
    if (AEtat.TaillePile >= TEtatTimSort::kCapacitePileRuns) plateforme::LeverErreurEtendue();
    AEtat.Runs[AEtat.TaillePile] = {ADebut, ALongueur};
    ++AEtat.TaillePile;
}

void TimSortVerifierBornes(int32_t ALongueurTableau, int32_t AFrom, int32_t ATo) {
    if (AFrom > ATo) throw Exception(u"fromIndex > toIndex");
    if (AFrom < 0) throw Exception(u"fromIndex < 0");
    if (ATo > ALongueurTableau) throw Exception(u"toIndex > arrayLen");
}

void LeverErreurContratComparaison() {
    throw Exception(u"Comparison method violates its general contract!");
}

} // namespace TimSortSupport
