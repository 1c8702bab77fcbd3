/*
 * Reads integers and real numbers out of UTF-16 or byte texts. All integer reading goes through
 * Prefixe, which applies a TSyntaxeEntier from the start of the text; the templates above it add a
 * condition each, such as the whole text being used or no minus sign, and the public overloads
 * instantiate them for the two character types. TryStrToInt and TryStrToInt64 then fit the
 * magnitude into a signed type, and StrToInt and StrToInt64 turn a refusal into EConvertError.
 * LireReel is separate: it checks the form while rewriting it in ASCII, then lets std::from_chars
 * convert it.
 */
#include "platform/rtl/Conversions.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"

#include <charconv>
#include <string>

KT_CHAINE_RESSOURCE(RS_EntierIncorrect_S, u"'%s' n'est pas une valeur entière correcte");

namespace plateforme {

namespace {

template <class TCar>
int ValeurChiffre(TCar ACaractere, bool AHexa) {
    if (AHexa) return ValeurChiffreHexa(ACaractere);
    // The -1 is what stops the digit loop of Prefixe.
    return ACaractere >= TCar('0') && ACaractere <= TCar('9') ? ACaractere - TCar('0') : -1;
}

// The integer from the text's start: the index after its last digit, 0 when there is none.
template <class TCar>
size_t Prefixe(std::basic_string_view<TCar> ATexte, const TSyntaxeEntier& ASyntaxe,
               TEntierLu& AEntier) {
    size_t i = 0;
    const size_t n = ATexte.size();
    if (ASyntaxe.BlancsEnTete)
        while (i < n && ATexte[i] == TCar(' '))
            ++i;
    AEntier.Negatif = false;
    if (ASyntaxe.Signe && i < n && (ATexte[i] == TCar('-') || ATexte[i] == TCar('+')))
        AEntier.Negatif = ATexte[i++] == TCar('-');
    AEntier.Hexa = ASyntaxe.Hexadecimal;
    // "$1F" and "x1F" take this branch, "0x1F" the next one. With neither option on, "0x1F" yields
    // the 0 and stops at the x, so Lire refuses it while Consommer accepts the 0.
    if (ASyntaxe.Dollar && i < n &&
        (ATexte[i] == TCar('$') || ATexte[i] == TCar('x') || ATexte[i] == TCar('X'))) {
        AEntier.Hexa = true;
        ++i;
    } else if (ASyntaxe.ZeroX && i + 1 < n && ATexte[i] == TCar('0') &&
               (ATexte[i + 1] == TCar('x') || ATexte[i + 1] == TCar('X'))) {
        AEntier.Hexa = true;
        i += 2;
    }
    const uint64_t base = AEntier.Hexa ? 16 : 10;
    // Taken after the sign and prefix, so that ChiffresMax counts digits only and a sign or prefix
    // alone is seen below as no digit.
    const size_t debut = i;
    uint64_t v = 0;
    for (; i < n && i - debut < ASyntaxe.ChiffresMax; ++i) {
        const int chiffre = ValeurChiffre(ATexte[i], AEntier.Hexa);
        if (chiffre < 0) break;
        // Checked before multiplying, so v never wraps; the first test also keeps the subtraction
        // in the second from going below zero. With Maximum 255 in decimal, v = 25 passes the
        // first test, then a 5 fits and a 6 is refused.
        if (v > ASyntaxe.Maximum / base ||
            static_cast<uint64_t>(chiffre) > ASyntaxe.Maximum - v * base) {
            if (!ASyntaxe.Saturer) return 0;
            // Later digits land here again, so v stays at Maximum while i moves on: "99999" with
            // Maximum 255 gives 255 and the index 5.
            v = ASyntaxe.Maximum;
            continue;
        }
        v = v * base + static_cast<uint64_t>(chiffre);
    }
    if (i == debut) return 0;
    // Written on success only, unlike Negatif and Hexa, which are already set when a failure is
    // found.
    AEntier.Magnitude = v;
    return i;
}

template <class TCar>
bool Lire(std::basic_string_view<TCar> ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier) {
    // Prefixe returns 0 for a failure, which would equal the size of an empty text; hence the
    // first test.
    return !ATexte.empty() && Prefixe(ATexte, ASyntaxe, AEntier) == ATexte.size();
}

template <class TCar>
bool Naturel(std::basic_string_view<TCar> ATexte, const TSyntaxeEntier& ASyntaxe,
             uint64_t& AValeur) {
    TEntierLu lu;
    // The sign alone decides, so "-0" is refused too.
    if (!Lire(ATexte, ASyntaxe, lu) || lu.Negatif) return false;
    AValeur = lu.Magnitude;
    return true;
}

template <class TCar>
bool Consommer(std::basic_string_view<TCar>& ATexte, const TSyntaxeEntier& ASyntaxe,
               TEntierLu& AEntier) {
    // Read into a local, since Prefixe changes its result even when it fails and the caller's must
    // stay as it was.
    TEntierLu lu;
    const size_t fin = Prefixe(ATexte, ASyntaxe, lu);
    if (fin == 0) return false;
    AEntier = lu;
    ATexte.remove_prefix(fin);
    return true;
}

template <class TCar>
bool ConsommerSansSigne(std::basic_string_view<TCar>& ATexte, const TSyntaxeEntier& ASyntaxe,
                        uint64_t& AValeur) {
    TEntierLu lu;
    // Consommer takes "-5" and moves its view before the sign is looked at, so it works on a copy
    // and ATexte moves only once the number is accepted.
    std::basic_string_view<TCar> reste = ATexte;
    if (!Consommer(reste, ASyntaxe, lu) || lu.Negatif) return false;
    AValeur = lu.Magnitude;
    ATexte = reste;
    return true;
}

template <class TCar>
bool NaturelEn(std::basic_string_view<TCar> ATexte, size_t& APosition,
               const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur) {
    // substr would throw past the end. A position equal to the size gives an empty text, refused
    // for lack of digits.
    if (APosition > ATexte.size()) return false;
    std::basic_string_view<TCar> reste = ATexte.substr(APosition);
    if (!ConsommerSansSigne(reste, ASyntaxe, AValeur)) return false;
    // In a text of 10 characters read from position 3, two digits leave 5, so the new position is
    // 5.
    APosition = ATexte.size() - reste.size();
    return true;
}

} // namespace

bool LireEntier(std::u16string_view ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier) {
    return Lire(ATexte, ASyntaxe, AEntier);
}

bool LireEntier(std::string_view ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier) {
    return Lire(ATexte, ASyntaxe, AEntier);
}

bool LireNaturel(std::u16string_view ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur) {
    return Naturel(ATexte, ASyntaxe, AValeur);
}

bool LireNaturel(std::string_view ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur) {
    return Naturel(ATexte, ASyntaxe, AValeur);
}

bool ConsommerEntier(std::u16string_view& ATexte, const TSyntaxeEntier& ASyntaxe,
                     TEntierLu& AEntier) {
    return Consommer(ATexte, ASyntaxe, AEntier);
}

bool ConsommerEntier(std::string_view& ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier) {
    return Consommer(ATexte, ASyntaxe, AEntier);
}

bool ConsommerNaturel(std::u16string_view& ATexte, const TSyntaxeEntier& ASyntaxe,
                      uint64_t& AValeur) {
    return ConsommerSansSigne(ATexte, ASyntaxe, AValeur);
}

bool ConsommerNaturel(std::string_view& ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur) {
    return ConsommerSansSigne(ATexte, ASyntaxe, AValeur);
}

bool LireNaturelEn(std::u16string_view ATexte, size_t& APosition, const TSyntaxeEntier& ASyntaxe,
                   uint64_t& AValeur) {
    return NaturelEn(ATexte, APosition, ASyntaxe, AValeur);
}

bool LireNaturelEn(std::string_view ATexte, size_t& APosition, const TSyntaxeEntier& ASyntaxe,
                   uint64_t& AValeur) {
    return NaturelEn(ATexte, APosition, ASyntaxe, AValeur);
}

// Works in two stages: the text is checked and copied to ascii, then from_chars converts the copy.
// AValeur is written only after both succeed.
bool LireReel(std::u16string_view ATexte, const TSyntaxeReel& ASyntaxe, double& AValeur) {
    size_t i = 0;
    size_t fin = ATexte.size();
    if (ASyntaxe.Blancs != TBlancsReel::Aucun) {
        const bool espaces = ASyntaxe.Blancs == TBlancsReel::Espaces;
        const auto blanc = [espaces](Char c) { return espaces ? c == u' ' : c <= u' '; };
        while (i < fin && blanc(ATexte[i]))
            ++i;
        while (fin > i && blanc(ATexte[fin - 1]))
            --fin;
    }
    // The same number in ASCII with '.', the form from_chars reads whatever the C locale.
    std::string ascii;
    ascii.reserve(fin - i);
    // Copies the digits from i onwards and returns their number, so that each caller can refuse an
    // empty group.
    const auto chiffres = [&] {
        size_t n = 0;
        for (; i < fin && ATexte[i] >= u'0' && ATexte[i] <= u'9'; ++i, ++n)
            ascii.push_back(static_cast<char>(ATexte[i]));
        return n;
    };
    // Only a '+' directly followed by '-' is dropped, leaving the '-' for the sign step below;
    // "++1" is still refused.
    if (ASyntaxe.PlusAvantMoins && fin - i >= 2 && ATexte[i] == u'+' && ATexte[i + 1] == u'-') ++i;
    if (i < fin && (ATexte[i] == u'+' || ATexte[i] == u'-')) {
        // from_chars takes no '+'.
        if (ATexte[i] == u'-') ascii.push_back('-');
        ++i;
    }
    const auto mot = [&] {
        // Setting bit 0x20 lowers an ASCII capital, so 'I' and 'N' match as well.
        const Char c = static_cast<Char>(ATexte[i] | 0x20);
        return c == u'i' || c == u'n';
    };
    if (ASyntaxe.InfiniEtNan && i < fin && mot()) {
        // The words as from_chars spells them, checked by it.
        for (; i < fin; ++i) {
            // Narrowing would otherwise turn a foreign character into a letter: U+0169 would
            // become 'i'.
            if (ATexte[i] > 0x7F) return false;
            ascii.push_back(static_cast<char>(ATexte[i]));
        }
    } else {
        size_t nombreChiffres = chiffres();
        // Without the test against 0, a null character in the text would pass as a separator when
        // no second one is set.
        if (i < fin && (ATexte[i] == ASyntaxe.Separateur ||
                        (ASyntaxe.AutreSeparateur != 0 && ATexte[i] == ASyntaxe.AutreSeparateur))) {
            ascii.push_back('.');
            ++i;
            nombreChiffres += chiffres();
        }
        // Digits are counted on both sides of the separator, so ".5" and "5." pass and "." does
        // not.
        if (nombreChiffres == 0) return false;
        if (i < fin && (ATexte[i] == u'e' || ATexte[i] == u'E')) {
            ascii.push_back('e');
            ++i;
            if (i < fin && (ATexte[i] == u'+' || ATexte[i] == u'-'))
                ascii.push_back(static_cast<char>(ATexte[i++]));
            if (chiffres() == 0) return false;
        }
        if (i != fin) return false;
    }
    double valeur = 0;
    const char* const dernier = ascii.data() + ascii.size();
    // A decimal form beyond a double is out of range here, never an infinity.
    const auto [lu, erreur] = std::from_chars(ascii.data(), dernier, valeur);
    // from_chars stops quietly at what it can't read, so the end it reached must be checked too,
    // as for "infx".
    if (erreur != std::errc() || lu != dernier) return false;
    AValeur = valeur;
    return true;
}

} // namespace plateforme

bool TryStrToInt64(std::u16string_view ATexte, int64_t& AValeur) {
    plateforme::TEntierLu lu;
    if (!plateforme::LireEntier(ATexte, plateforme::kSyntaxeEntierRunTime, lu)) return false;
    const uint64_t m = lu.Magnitude;
    if (lu.Hexa) {
        // Hexadecimal digits give the bits, as the run time reads them.
        AValeur = static_cast<int64_t>(lu.Negatif ? 0 - m : m);
        return true;
    }
    // The negative side reaches one further, 2^63 against 2^63 - 1, so that the smallest int64_t
    // can be read.
    const uint64_t limite = lu.Negatif ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    if (m > limite) return false;
    // Negated while unsigned, because the smallest value has no positive counterpart in int64_t.
    AValeur = lu.Negatif ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
    return true;
}

bool TryStrToInt(std::u16string_view ATexte, int32_t& AValeur) {
    plateforme::TEntierLu lu;
    if (!plateforme::LireEntier(ATexte, plateforme::kSyntaxeEntierRunTime, lu)) return false;
    const uint64_t m = lu.Magnitude;
    if (lu.Hexa) {
        // Eight significant hexadecimal digits fill the type: "$FFFFFFFF" gives -1, and so does
        // "-$1".
        if (m > 0xFFFFFFFFu) return false;
        const uint32_t bits = static_cast<uint32_t>(m);
        AValeur = static_cast<int32_t>(lu.Negatif ? 0u - bits : bits);
        return true;
    }
    if (m > (lu.Negatif ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    // Widened to 64 bits before negating, since 2147483648 does not fit in an int32_t.
    AValeur =
        lu.Negatif ? static_cast<int32_t>(0 - static_cast<int64_t>(m)) : static_cast<int32_t>(m);
    return true;
}

int32_t StrToInt(std::u16string_view ATexte) {
    int32_t v;
    if (!TryStrToInt(ATexte, v)) throw EConvertError(Format(RS_EntierIncorrect_S, {ATexte}));
    return v;
}
int64_t StrToInt64(std::u16string_view ATexte) {
    int64_t v;
    if (!TryStrToInt64(ATexte, v)) throw EConvertError(Format(RS_EntierIncorrect_S, {ATexte}));
    return v;
}
