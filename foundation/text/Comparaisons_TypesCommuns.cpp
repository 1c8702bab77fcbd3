#include "foundation/text/Comparaisons_TypesCommuns.h"

#include "platform/rtl/ComparaisonLocale.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Comparaisons_TypesCommuns {

namespace {

template <class T>
bool Trois(T a, T b, Integer& r) {
    r = a < b ? -1 : (b < a ? 1 : 0);
    return r != 0;
}

bool Stocker(Integer valeur, Integer& r) {
    r = valeur;
    return r != 0;
}

} // namespace

bool ComparerEntiers(Integer A, Integer B, Integer& AResultat) {
    return Trois(A, B, AResultat);
}

bool ComparerCardinaux(Cardinal A, Cardinal B, Integer& AResultat) {
    return Trois(A, B, AResultat);
}

bool ComparerOctets(Byte A, Byte B, Integer& AResultat) {
    return Stocker(Integer(A) - Integer(B), AResultat);
}

bool ComparerBooleens(Byte A, Byte B, Integer& AResultat) {
    return Trois(A, B, AResultat);
}

bool ComparerMots(Word A, Word B, Integer& AResultat) {
    return Trois(A, B, AResultat);
}

bool ComparerReels(Double A, Double B, Integer& AResultat) {
    return Stocker(A == B ? 0 : (A < B ? -1 : 1), AResultat);
}

// Flipping the magnitude bits of negative values turns the sign-magnitude bit pattern into
// an order of signed integers that is the total order: negative NaNs (reversed patterns)
// below -inf, positive NaNs above +inf. Zeros of both signs are brought together first.
bool ComparerReelsOrdreTotal(Double A, Double B, Integer& AResultat) {
    if (A == 0 && B == 0) return Stocker(0, AResultat);
    int64_t a, b;
    std::memcpy(&a, &A, sizeof a);
    std::memcpy(&b, &B, sizeof b);
    if (a < 0) a ^= INT64_MAX;
    if (b < 0) b ^= INT64_MAX;
    return Trois(a, b, AResultat);
}

bool ComparerChaines(const String& A, const String& B, Integer& AResultat) {
    return Stocker(plateforme::ComparerChainesLocale(A, B), AResultat);
}

bool ComparerChainesSansCasse(const String& A, const String& B, Integer& AResultat) {
    return Stocker(plateforme::ComparerChainesLocale(A, B, plateforme::NORM_IGNORECASE), AResultat);
}

bool ComparerTampons(const void* A, const void* B, size_t ALongueur, Integer& AResultat) {
    const int r = ALongueur == 0 ? 0 : std::memcmp(A, B, ALongueur);
    return Stocker((r > 0) - (r < 0), AResultat);
}

bool ComparerTableauxCardinaux(const std::vector<Cardinal>& A, const std::vector<Cardinal>& B,
                               Integer& AResultat) {
    const size_t n = std::min(A.size(), B.size());
    for (size_t i = 0; i < n; ++i)
        if (ComparerCardinaux(A[i], B[i], AResultat)) return true;
    return Trois(A.size(), B.size(), AResultat);
}

Integer ComparerTableauxOctets(const std::vector<Byte>& A, const std::vector<Byte>& B) {
    if (&A == &B || (A.empty() && B.empty())) return 0;
    if (A.size() != B.size())
        return static_cast<Integer>(A.size()) - static_cast<Integer>(B.size());
    Integer r;
    ComparerTampons(A.data(), B.data(), A.size(), r);
    return r;
}

Integer ComparerChainesSansCasseNiAccents(const String& A, const String& B) {
    return plateforme::ComparerChainesLocale(
        A, B, plateforme::NORM_IGNORECASE | plateforme::NORM_IGNORENONSPACE);
}

} // namespace Comparaisons_TypesCommuns
