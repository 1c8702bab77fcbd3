#pragma once
// Three-way comparisons of the common types. Each stores -1, 0 or 1 (ComparerOctets: the
// difference) in the out argument and returns true when the values differ, so that records
// are compared field by field, stopping at the first comparison that returns true.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/TypesBase.h"

#include <cstddef>
#include <vector>

namespace Comparaisons_TypesCommuns {

bool ComparerEntiers(Integer A, Integer B, Integer& AResultat);
bool ComparerCardinaux(Cardinal A, Cardinal B, Integer& AResultat);
// The difference A - B, from -255 to 255.
bool ComparerOctets(Byte A, Byte B, Integer& AResultat);
// As bytes: False below True, any non-zero byte is its own value.
bool ComparerBooleens(Byte A, Byte B, Integer& AResultat);
inline bool ComparerBooleens(Boolean A, Boolean B, Integer& AResultat) {
    return ComparerBooleens(static_cast<Byte>(A), static_cast<Byte>(B), AResultat);
}
bool ComparerMots(Word A, Word B, Integer& AResultat);
// 0 when equal, else -1 when A < B, else 1 (a NaN on either side gives 1).
bool ComparerReels(Double A, Double B, Integer& AResultat);
// The total order of doubles: negative NaNs, -inf, finite values (-0 = +0), +inf, positive NaNs.
bool ComparerReelsOrdreTotal(Double A, Double B, Integer& AResultat);
// Locale-aware, in the user's default locale (fr-FR), case-sensitive / ignoring case.
bool ComparerChaines(const String& A, const String& B, Integer& AResultat);
bool ComparerChainesSansCasse(const String& A, const String& B, Integer& AResultat);
// At the first differing byte, unsigned.
bool ComparerTampons(const void* A, const void* B, size_t ALongueur, Integer& AResultat);
// Element by element; a prefix is smaller.
bool ComparerTableauxCardinaux(const std::vector<Cardinal>& A, const std::vector<Cardinal>& B,
                               Integer& AResultat);

// 0 for the same array; else the difference of the lengths when they differ; else the
// bytes' comparison.
Integer ComparerTableauxOctets(const std::vector<Byte>& A, const std::vector<Byte>& B);
// Locale-aware, ignoring case and accents: the comparer of text fields whose name ends
// with "^".
Integer ComparerChainesSansCasseNiAccents(const String& A, const String& B);

} // namespace Comparaisons_TypesCommuns
