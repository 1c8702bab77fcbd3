/*
 * Folds text, maps case and classifies characters on top of ICU. FoldString checks its arguments
 * and flags, has Plier build the whole result in a private string, then measures or copies it. The
 * case functions share one simple mapping applied per code point, and the ASCII fit tries a fixed
 * table before it decomposes the character.
 */
#include "platform/rtl/FonctionsNationales.h"

#include "platform/rtl/ErreursSysteme.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

namespace plateforme {

namespace {

constexpr uint32_t kDrapeauxPliage =
    MAP_FOLDCZONE | MAP_PRECOMPOSED | MAP_COMPOSITE | MAP_FOLDDIGITS | MAP_EXPAND_LIGATURES;

struct TLigature {
    char16_t Caractere;
    const char16_t* Developpement;
};

// The ligatures that folding expands: the Latin ones and the presentation forms.
constexpr TLigature kLigatures[] = {
    {0x00C6, u"AE"}, {0x00DF, u"ss"},  {0x00E6, u"ae"},  {0x0132, u"IJ"}, {0x0133, u"ij"},
    {0x0152, u"OE"}, {0x0153, u"oe"},  {0x01C4, u"DŽ"},  {0x01C5, u"Dž"}, {0x01C6, u"dž"},
    {0x01C7, u"LJ"}, {0x01C8, u"Lj"},  {0x01C9, u"lj"},  {0x01CA, u"NJ"}, {0x01CB, u"Nj"},
    {0x01CC, u"nj"}, {0x01E2, u"ĀE"},  {0x01E3, u"āe"},  {0x01F1, u"DZ"}, {0x01F2, u"Dz"},
    {0x01F3, u"dz"}, {0x01FC, u"ÁE"},  {0x01FD, u"áe"},  {0xFB00, u"ff"}, {0xFB01, u"fi"},
    {0xFB02, u"fl"}, {0xFB03, u"ffi"}, {0xFB04, u"ffl"}, {0xFB05, u"st"}, {0xFB06, u"st"},
};

// A null result means that the character is not a ligature and is to be copied as it is.
const char16_t* Ligature(Char c) {
    for (const TLigature& l : kLigatures)
        if (l.Caractere == c) return l.Developpement;
    return nullptr;
}

// The compatibility zone: CJK compatibility ideographs, vertical and small forms, Arabic
// presentation forms B, half-width and full-width forms.
bool DansZoneCompatibilite(char32_t c) {
    return (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFEFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// A code point above U+FFFF takes two code units: U+1F600 is appended as D83D DE00.
void AjouterPoint(String& s, char32_t c) {
    if (c <= 0xFFFF) {
        s.push_back(static_cast<Char>(c));
    } else {
        s.push_back(static_cast<Char>(U16_LEAD(c)));
        s.push_back(static_cast<Char>(U16_TRAIL(c)));
    }
}

// Calls one of ICU's normalisers on a whole text; false when ICU fails.
bool Normaliser(const UNormalizer2* n, std::u16string_view source, String& resultat) {
    if (source.empty()) {
        resultat.clear();
        return true;
    }
    UErrorCode etat = U_ZERO_ERROR;
    const int32_t longueur = static_cast<int32_t>(source.size());
    // Twice the source plus 8 units is a first guess (14 for a source of 3). When it is too small,
    // ICU returns the length needed and the call is repeated with exactly that size.
    resultat.assign(static_cast<size_t>(longueur) * 2 + 8, u'\0');
    int32_t n2 = unorm2_normalize(n, source.data(), longueur, resultat.data(),
                                  static_cast<int32_t>(resultat.size()), &etat);
    if (etat == U_BUFFER_OVERFLOW_ERROR) {
        etat = U_ZERO_ERROR;
        resultat.assign(static_cast<size_t>(n2), u'\0');
        n2 = unorm2_normalize(n, source.data(), longueur, resultat.data(), n2, &etat);
    }
    // A buffer filled to its last unit leaves no room for a terminator. ICU reports that as a
    // warning, which U_FAILURE does not count as an error.
    if (U_FAILURE(etat)) return false;
    resultat.resize(static_cast<size_t>(n2));
    return true;
}

// The instances that ICU hands out here are shared and belong to it, so callers must not close
// them.
const UNormalizer2* Normaliseur(const UNormalizer2* (*obtenir)(UErrorCode*)) {
    UErrorCode etat = U_ZERO_ERROR;
    const UNormalizer2* n = obtenir(&etat);
    return U_SUCCESS(etat) ? n : nullptr;
}

// Applies the requested steps in a fixed order, each on the output of the one before: zone and
// digits, ligatures, then normalisation. The result is assigned at the very end, so a failure
// leaves it untouched.
bool Plier(uint32_t flags, std::u16string_view source, String& resultat) {
    String courant(source);
    if (flags & (MAP_FOLDCZONE | MAP_FOLDDIGITS)) {
        const UNormalizer2* nfkc = Normaliseur(&unorm2_getNFKCInstance);
        if (nfkc == nullptr) return false;
        String sortie;
        sortie.reserve(courant.size());
        for (size_t i = 0; i < courant.size();) {
            char32_t c;
            const size_t debut = i;
            U16_NEXT(courant.data(), i, courant.size(), c);
            // Digits are tested before the zone, so a full-width digit becomes its ASCII digit
            // when both flags are set. A digit outside the basic plane shrinks from two code units
            // to one.
            if ((flags & MAP_FOLDDIGITS) &&
                u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER) {
                sortie.push_back(
                    static_cast<Char>(u'0' + u_charDigitValue(static_cast<UChar32>(c))));
            } else if ((flags & MAP_FOLDCZONE) && DansZoneCompatibilite(c)) {
                String plie;
                // Each zone character is normalised alone, so its neighbours outside the zone keep
                // their compatibility forms. It also means that a half-width kana and its
                // half-width voicing mark stay two characters here.
                if (!Normaliser(nfkc, std::u16string_view(courant).substr(debut, i - debut), plie))
                    return false;
                sortie += plie;
            } else {
                sortie.append(courant, debut, i - debut);
            }
        }
        courant.swap(sortie);
    }
    if (flags & MAP_EXPAND_LIGATURES) {
        String sortie;
        sortie.reserve(courant.size() + 8);
        // Going unit by unit is enough, since the table holds no character above U+FFFF and
        // surrogates match nothing in it.
        for (Char c : courant) {
            if (const char16_t* d = Ligature(c))
                sortie += d;
            else
                sortie.push_back(c);
        }
        courant.swap(sortie);
    }
    // Composition has to follow the zone folding: U+FF76 U+FF9E first becomes U+30AB U+3099, which
    // NFC then joins into U+30AC.
    if (flags & (MAP_PRECOMPOSED | MAP_COMPOSITE)) {
        const UNormalizer2* n =
            Normaliseur((flags & MAP_COMPOSITE) ? &unorm2_getNFDInstance : &unorm2_getNFCInstance);
        if (n == nullptr) return false;
        String sortie;
        if (!Normaliser(n, courant, sortie)) return false;
        courant.swap(sortie);
    }
    resultat.swap(courant);
    return true;
}

// One code point gives one code point, so 'ß' stays 'ß' in upper case instead of becoming "SS".
char32_t CasSimple(char32_t c, bool minuscule) {
    return static_cast<char32_t>(minuscule ? u_tolower(static_cast<UChar32>(c))
                                           : u_toupper(static_cast<UChar32>(c)));
}

String Casser(std::u16string_view source, bool minuscule) {
    String r;
    r.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        char32_t c;
        // Reading whole code points lets letters outside the basic plane be mapped too; an
        // unpaired surrogate comes through unchanged.
        U16_NEXT(source.data(), i, source.size(), c);
        AjouterPoint(r, CasSimple(c, minuscule));
    }
    return r;
}

struct TCorrespondance {
    char16_t Caractere;
    char Ascii;
};

// Letters with a stroke and the punctuation that decomposition leaves as they are.
constexpr TCorrespondance kCorrespondances[] = {
    {0x00D0, 'D'}, {0x00D8, 'O'},  {0x00F0, 'd'},  {0x00F8, 'o'}, {0x0110, 'D'},  {0x0111, 'd'},
    {0x0126, 'H'}, {0x0127, 'h'},  {0x0131, 'i'},  {0x0141, 'L'}, {0x0142, 'l'},  {0x0166, 'T'},
    {0x0167, 't'}, {0x0180, 'b'},  {0x0197, 'I'},  {0x01B6, 'z'}, {0x00AB, '<'},  {0x00BB, '>'},
    {0x00AD, '-'}, {0x00B7, '.'},  {0x2010, '-'},  {0x2011, '-'}, {0x2012, '-'},  {0x2013, '-'},
    {0x2014, '-'}, {0x2018, '\''}, {0x2019, '\''}, {0x201A, ','}, {0x201B, '\''}, {0x201C, '"'},
    {0x201D, '"'}, {0x201E, '"'},  {0x2032, '\''}, {0x2039, '<'}, {0x203A, '>'},  {0x2212, '-'},
};

} // namespace

// The capacity is checked before the flags, so a call wrong in both reports
// ERROR_INVALID_PARAMETER. An empty source folds to a length of 0 without setting an error, so 0
// alone does not prove a failure.
int FoldString(uint32_t AFlags, std::u16string_view ASource, Char* ADestination, int ACapacite) {
    if (ACapacite < 0 || (ACapacite > 0 && ADestination == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool composition = (AFlags & (MAP_PRECOMPOSED | MAP_COMPOSITE)) != 0;
    // MAP_FOLDDIGITS with MAP_EXPAND_LIGATURES passes these tests; MAP_PRECOMPOSED with
    // MAP_EXPAND_LIGATURES does not.
    if ((AFlags & kDrapeauxPliage) == 0 || (AFlags & ~kDrapeauxPliage) != 0 ||
        (AFlags & (MAP_PRECOMPOSED | MAP_COMPOSITE)) == (MAP_PRECOMPOSED | MAP_COMPOSITE) ||
        ((AFlags & MAP_EXPAND_LIGATURES) && composition)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    String resultat;
    if (!Plier(AFlags, ASource, resultat)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Even a size query does the full folding, because the length is known only from the result.
    if (ACapacite == 0) return static_cast<int>(resultat.size());
    if (resultat.size() > static_cast<size_t>(ACapacite)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // No terminating null is added, so the caller must use the returned length.
    resultat.copy(ADestination, resultat.size());
    return static_cast<int>(resultat.size());
}

bool LCMapStringInvariant(uint32_t AFlags, std::u16string_view ASource, String& AResultat) {
    // Comparing for equality refuses both flags together as well as an extra flag beside one of
    // them. The result is left untouched in that case.
    if (AFlags != LCMAP_LOWERCASE && AFlags != LCMAP_UPPERCASE) {
        SetLastError(ERROR_INVALID_FLAGS);
        return false;
    }
    AResultat = Casser(ASource, AFlags == LCMAP_LOWERCASE);
    return true;
}

Char MinusculeCaractere(Char ACaractere) {
    // Half of a surrogate pair has no case of its own, so it is returned as it came.
    if (U16_IS_SURROGATE(ACaractere)) return ACaractere;
    const char32_t c = CasSimple(ACaractere, true);
    // A mapping beyond U+FFFF would not fit in one code unit, so the original character is kept.
    return c <= 0xFFFF ? static_cast<Char>(c) : ACaractere;
}

bool EstLettre(Char ACaractere) {
    if (U16_IS_SURROGATE(ACaractere)) return false;
    return u_isalpha(ACaractere) != 0;
}

bool EstChiffreDecimal(char32_t ACaractere) {
    return u_charType(static_cast<UChar32>(ACaractere)) == U_DECIMAL_DIGIT_NUMBER;
}

// Categories outside this list give false, among them format characters such as the zero-width
// joiner U+200D.
bool EstControlePonctuationOuSeparateur(char32_t ACaractere) {
    switch (u_charType(static_cast<UChar32>(ACaractere))) {
    case U_CONTROL_CHAR:
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

bool EstBlanc(char32_t ACaractere) {
    return u_isUWhiteSpace(static_cast<UChar32>(ACaractere));
}

Char MajusculeCaractere(Char ACaractere) {
    if (U16_IS_SURROGATE(ACaractere)) return ACaractere;
    const char32_t c = CasSimple(ACaractere, false);
    return c <= 0xFFFF ? static_cast<Char>(c) : ACaractere;
}

String MinusculesUtilisateur(std::u16string_view ATexte) {
    return Casser(ATexte, true);
}

// ASCII is returned as it is, control characters included. The table comes before the
// decomposition because its stroked letters, such as 'ø', do not decompose.
Char MeilleureCorrespondanceAscii(char32_t ACaractere) {
    if (ACaractere < 0x80) return static_cast<Char>(ACaractere);
    for (const TCorrespondance& c : kCorrespondances)
        if (c.Caractere == ACaractere) return static_cast<Char>(c.Ascii);
    const UNormalizer2* nfkd = Normaliseur(&unorm2_getNFKDInstance);
    // Values beyond the last Unicode code point are refused before AjouterPoint would split them
    // into meaningless surrogates.
    if (nfkd == nullptr || ACaractere > 0x10FFFF) return 0;
    String source, decompose;
    AjouterPoint(source, ACaractere);
    if (!Normaliser(nfkd, source, decompose)) return 0;
    // One ASCII character once the marks are gone: anything else has no single fit.
    Char trouve = 0;
    for (size_t i = 0; i < decompose.size();) {
        char32_t c;
        U16_NEXT(decompose.data(), i, decompose.size(), c);
        // 'é' decomposes into 'e' and U+0301; the mark is skipped and 'e' remains. The ligature
        // U+FB01 gives 'f' then 'i', and the second letter makes the answer 0.
        if (u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK) continue;
        if (c >= 0x80 || trouve != 0) return 0;
        trouve = static_cast<Char>(c);
    }
    // A space is the lowest result accepted, so U+00A0 gives a plain space, while a text made of
    // marks alone gives 0.
    return trouve >= 0x20 ? trouve : 0;
}

} // namespace plateforme
