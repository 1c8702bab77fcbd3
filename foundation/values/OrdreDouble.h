#pragma once
// A total order of doubles that also orders NaNs and infinities, on their 64-bit patterns:
// negative NaNs (the greatest pattern first), minus infinity, the finite values (+0 and -0
// equal), plus infinity, positive NaNs (the smallest pattern first).

#include <cstdint>

namespace OrdreDouble {

// The classes in ascending order.
enum TypeClasseDouble : uint8_t {
    cdNaNNegatif = 0,
    cdMoinsInfini = 1,
    cdFini = 2, // zeros and subnormals included, either sign
    cdPlusInfini = 3,
    cdNaNPositif = 4,
};

uint64_t DoubleEnBits(double AValeur);
double BitsEnDouble(uint64_t ABits);

TypeClasseDouble ClasseDouble(uint64_t ABits);

// -1, 0 or 1.
int32_t ComparerDoubles(uint64_t A, uint64_t B);
bool DoublesEgaux(uint64_t A, uint64_t B);

} // namespace OrdreDouble
