#pragma once
// The platform's national-language functions that the text helpers call: string folding,
// case mapping and the best-fit mapping of single-byte code pages. Folding and case mapping
// stand on ICU's normalisation and simple case mappings, which never read the machine's
// locale: the results are the same under any LANG (the fr-FR conventions have no tailoring
// of their own here).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <string_view>

// The run time's comparison options.
enum TCompareOption : uint8_t {
    coLingIgnoreCase,
    coLingIgnoreDiacritic,
    coIgnoreCase,
    coIgnoreKanatype,
    coIgnoreNonSpace,
    coIgnoreSymbols,
    coIgnoreWidth,
    coLingCasing,
    coDigitAsNumbers,
    coStringSort
};
KT_INFOS_ENUMERATION(TCompareOption, coLingIgnoreCase, coLingIgnoreDiacritic, coIgnoreCase,
                     coIgnoreKanatype, coIgnoreNonSpace, coIgnoreSymbols, coIgnoreWidth,
                     coLingCasing, coDigitAsNumbers, coStringSort)
using TCompareOptions = Ensemble<TCompareOption>;

namespace plateforme {

// Mapping flags of FoldString, with the platform's values.
constexpr uint32_t MAP_FOLDCZONE = 0x00000010;        // compatibility zone to standard forms
constexpr uint32_t MAP_PRECOMPOSED = 0x00000020;      // composed characters (NFC)
constexpr uint32_t MAP_COMPOSITE = 0x00000040;        // base characters and marks (NFD)
constexpr uint32_t MAP_FOLDDIGITS = 0x00000080;       // every decimal digit to 0-9
constexpr uint32_t MAP_EXPAND_LIGATURES = 0x00002000; // æ to ae, œ to oe, ...

// Case-mapping flags of LCMapString.
constexpr uint32_t LCMAP_LOWERCASE = 0x00000100;
constexpr uint32_t LCMAP_UPPERCASE = 0x00000200;

// The platform's code of a bad flag combination.
constexpr uint32_t ERROR_INVALID_FLAGS = 1004;

// The platform's FoldString: maps the source into the destination and gives the number of
// code units written; with a capacity of 0, gives the number needed and writes nothing.
// Gives 0 and sets the last error on failure: ERROR_INVALID_FLAGS for an unknown flag, no
// flag, or a forbidden combination (precomposed with composite, ligatures with either);
// ERROR_INSUFFICIENT_BUFFER when the result does not fit; ERROR_INVALID_PARAMETER for a
// negative capacity or a null destination with a capacity.
int FoldString(uint32_t AFlags, std::u16string_view ASource, Char* ADestination, int ACapacite);

// The platform's case mapping in the invariant locale (simple one-to-one mappings, so the
// length never changes): exactly one of LCMAP_LOWERCASE and LCMAP_UPPERCASE. False with the
// last error set (ERROR_INVALID_FLAGS) otherwise.
bool LCMapStringInvariant(uint32_t AFlags, std::u16string_view ASource, String& AResultat);

// Single-character case mapping (the platform's CharLower and CharUpper on one character).
Char MinusculeCaractere(Char ACaractere);
Char MajusculeCaractere(Char ACaractere);
// The platform's IsLetter on one code unit: the Unicode letter categories (Lu, Ll, Lt, Lm, Lo);
// a surrogate unit is not a letter.
bool EstLettre(Char ACaractere);
// A Unicode decimal digit (category Nd), of any script or plane.
bool EstChiffreDecimal(char32_t ACaractere);
// A control, punctuation or separator character (categories Cc, Pc to Po, Zs to Zp).
bool EstControlePonctuationOuSeparateur(char32_t ACaractere);
// White space (the Unicode White_Space property: blanks, tabs, line breaks, the space, line
// and paragraph separators).
bool EstBlanc(char32_t ACaractere);

// Lower-casing in the user's locale (fr-FR, the same as the invariant mapping).
String MinusculesUtilisateur(std::u16string_view ATexte);

// The best-fit character of the single-byte code pages for a character they cannot carry:
// a letter loses its diacritics ('é' gives 'e', 'ø' gives 'o'), a compatibility form gives
// its plain ASCII form, typographic quotes and dashes give their ASCII forms. 0 when there
// is no one-character ASCII fit.
Char MeilleureCorrespondanceAscii(char32_t ACaractere);

} // namespace plateforme
