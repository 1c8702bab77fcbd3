#include "foundation/values/OrdreDouble.h"

#include <bit>

namespace {
constexpr uint64_t kSigne = 0x8000000000000000ull;
constexpr uint64_t kExposant = 0x7FF0000000000000ull;
constexpr uint64_t kFraction = 0x000FFFFFFFFFFFFFull;
} // namespace

namespace OrdreDouble {

uint64_t DoubleEnBits(double AValeur) {
    return std::bit_cast<uint64_t>(AValeur);
}

double BitsEnDouble(uint64_t ABits) {
    return std::bit_cast<double>(ABits);
}

TypeClasseDouble ClasseDouble(uint64_t ABits) {
    if ((ABits & kExposant) != kExposant) return cdFini;
    const bool negatif = (ABits & kSigne) != 0;
    if ((ABits & kFraction) == 0) return negatif ? cdMoinsInfini : cdPlusInfini;
    return negatif ? cdNaNNegatif : cdNaNPositif;
}

int32_t ComparerDoubles(uint64_t A, uint64_t B) {
    if (A == B) return 0;
    const TypeClasseDouble ca = ClasseDouble(A);
    const TypeClasseDouble cb = ClasseDouble(B);
    if (ca != cb) return ca < cb ? -1 : 1;
    switch (ca) {
    case cdFini: {
        const double a = BitsEnDouble(A);
        const double b = BitsEnDouble(B);
        return (a > b) - (a < b);
    }
    case cdNaNNegatif: // the greater pattern is the smaller
        return A > B ? -1 : 1;
    case cdNaNPositif:
        return A < B ? -1 : 1;
    default: // one pattern per infinity: equal patterns were handled above
        return 0;
    }
}

bool DoublesEgaux(uint64_t A, uint64_t B) {
    return ComparerDoubles(A, B) == 0;
}

} // namespace OrdreDouble
