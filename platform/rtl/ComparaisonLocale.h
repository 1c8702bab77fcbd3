#pragma once
// Locale-aware comparison of texts in the user's default locale (fr-FR for the system),
// case-sensitive, as the platform's string comparison with no flags gives it.
//
// Until a collation library takes over through the interceptor, our own comparison
// applies. It never reads the machine's locale, so it orders the same under any LANG:
//   1. base letters, ignoring case and accents: Latin-1 and Latin Extended-A letters fold
//      to their base letter, œ æ ß (and a few others) expand to oe ae ss; characters
//      order as punctuation, spaces and symbols < digits < letters < any other character
//      (by code unit);
//   2. accents, read from the start: an unaccented letter first, then acute, grave,
//      breve, circumflex, caron, ring, diaeresis, double acute, tilde, dot, stroke,
//      cedilla, ogonek, macron, other marks (a combining mark counts for its letter);
//   3. case: lower case before upper case;
//   4. code units, so that only identical texts compare equal.
// e.g. "cote" < "côte" < "coter", "a" < "A" < "b", "école" < "etude".

#include <cstdint>
#include <string_view>

namespace plateforme {

// Options of the comparison, with the values of the platform's flags.
constexpr uint32_t NORM_IGNORECASE = 0x00000001;
// Accents ignored: the second level is skipped, and texts that differ only by their marks
// are equal.
constexpr uint32_t NORM_IGNORENONSPACE = 0x00000002;

using TFonctionComparaisonLocale = int (*)(std::u16string_view, std::u16string_view,
                                           uint32_t AOptions);

// -1, 0 or 1.
int ComparerChainesLocale(std::u16string_view a, std::u16string_view b, uint32_t AOptions = 0);
// Case ignored: texts that differ only by case are equal.
inline int ComparerChainesLocaleSansCasse(std::u16string_view a, std::u16string_view b) {
    return ComparerChainesLocale(a, b, NORM_IGNORECASE);
}

// The comparison that takes over process-wide (a collation library once loaded); null
// restores our own. Set before threads other than the main one start.
void DefinirIntercepteurComparaisonLocale(TFonctionComparaisonLocale AFonction) noexcept;
TFonctionComparaisonLocale IntercepteurComparaisonLocale() noexcept;

// Our own comparison, whatever the interceptor.
int ComparerChainesLocaleInterne(std::u16string_view a, std::u16string_view b,
                                 uint32_t AOptions = 0);

} // namespace plateforme
