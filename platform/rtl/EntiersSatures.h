#pragma once
// Saturating int arithmetic: the sum or product of lengths that a document or a user chose
// stays at the int's bound instead of wrapping (undefined for signed ints). The operands are
// widened to 64 bits, where a handful of int terms or one product of two cannot overflow.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plateforme {

// AValeur brought inside the int's range.
constexpr int32_t Saturer(int64_t AValeur) {
    return static_cast<int32_t>(std::clamp<int64_t>(AValeur, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The sum of the terms, saturated; each term is first brought inside the int's range.
template <typename... T>
constexpr int32_t SommeSaturee(T... ATermes) {
    static_assert(sizeof...(T) <= 64, "64 int terms at most fit in 64 bits");
    return Saturer((int64_t{0} + ... + int64_t{Saturer(int64_t(ATermes))}));
}

// A × B, saturated; each operand is first brought inside the int's range.
constexpr int32_t ProduitSature(int64_t A, int64_t B) {
    return Saturer(int64_t{Saturer(A)} * Saturer(B));
}

} // namespace plateforme
