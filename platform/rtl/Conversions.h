#pragma once
// The run time's integer texts: leading blanks, a sign, decimal digits or hexadecimal ones
// after "$", "x" or "0x", nothing after. Hexadecimal digits give the bits.
// Below them, the one reader of integer texts and the one reader of real-number texts, whose
// grammars each caller narrows.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

// "'%s' n'est pas une valeur entière correcte"
extern const TChaineRessource RS_EntierIncorrect_S;

bool TryStrToInt(std::u16string_view ATexte, int32_t& AValeur);
bool TryStrToInt64(std::u16string_view ATexte, int64_t& AValeur);
// EConvertError with RS_EntierIncorrect_S on a text that is not an integer of the type.
int32_t StrToInt(std::u16string_view ATexte);
int64_t StrToInt64(std::u16string_view ATexte);

namespace plateforme {

// What an integer text may hold besides its digits; by default, decimal digits only.
struct TSyntaxeEntier {
    bool BlancsEnTete = false; // spaces (' ' only) before the rest
    bool Signe = false;        // one '+' or '-' before the digits and their prefix
    bool Dollar = false;       // hexadecimal after "$", "x" or "X"
    bool ZeroX = false;        // hexadecimal after "0x" or "0X"
    bool Hexadecimal = false;  // hexadecimal digits without a prefix
    // The largest magnitude; a larger one is refused, never wrapped.
    uint64_t Maximum = std::numeric_limits<uint64_t>::max();
    // A larger magnitude reads as Maximum instead, its digits all passed over.
    bool Saturer = false;
    // The most digits, leading zeros counted.
    size_t ChiffresMax = std::numeric_limits<size_t>::max();
};

// The run time's own: blanks, sign, "$", "x" and "0x".
inline constexpr TSyntaxeEntier kSyntaxeEntierRunTime{
    .BlancsEnTete = true, .Signe = true, .Dollar = true, .ZeroX = true};

struct TEntierLu {
    uint64_t Magnitude = 0;
    bool Negatif = false;
    bool Hexa = false; // read as hexadecimal digits
};

// The whole text as the syntax allows, at least one digit; false on anything else (AEntier
// is then not to be read).
bool LireEntier(std::u16string_view ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier);
bool LireEntier(std::string_view ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier);
// The same with no "-" before the digits: the magnitude.
bool LireNaturel(std::u16string_view ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur);
bool LireNaturel(std::string_view ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur);

// The integer that starts the text, as the syntax allows, at least one digit, then anything:
// the digits stop at the first other character or after ChiffresMax of them. On success the
// view is advanced (the position moved) past what was read; on failure (no digit, a sign or
// prefix alone, a magnitude over Maximum) it is left as it was.
bool ConsommerEntier(std::u16string_view& ATexte, const TSyntaxeEntier& ASyntaxe,
                     TEntierLu& AEntier);
bool ConsommerEntier(std::string_view& ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier);
bool ConsommerNaturel(std::u16string_view& ATexte, const TSyntaxeEntier& ASyntaxe,
                      uint64_t& AValeur);
bool ConsommerNaturel(std::string_view& ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur);
// The same from APosition of the text, APosition moved past the digits on success.
bool LireNaturelEn(std::u16string_view ATexte, size_t& APosition, const TSyntaxeEntier& ASyntaxe,
                   uint64_t& AValeur);
bool LireNaturelEn(std::string_view ATexte, size_t& APosition, const TSyntaxeEntier& ASyntaxe,
                   uint64_t& AValeur);

// What a real-number text may hold around its decimal form. The form itself is always an
// optional sign
// ('+' or '-'), decimal digits with at most one separator (at least one digit), then an
// optional exponent "e" or "E" with its own sign and at least one digit; no thousands
// separator, no hexadecimal.
enum class TBlancsReel {
    Aucun,    // nothing before or after the form
    Espaces,  // spaces (' ' only) before and after it
    Controles // every character up to ' ' before and after it (Trim's blanks)
};
struct TSyntaxeReel {
    TBlancsReel Blancs = TBlancsReel::Aucun;
    Char Separateur = u'.';
    Char AutreSeparateur = 0; // a second character read as the separator; 0 for none
    // A '+' may stand before a '-': "+-1" reads -1, as readers that dropped a '+' before
    // handing the rest over read it.
    bool PlusAvantMoins = false;
    // After the sign, the words "inf", "infinity", "nan" and "nan(...)" in any case; the
    // value is then infinite or not a number. Otherwise only finite values are read.
    bool InfiniEtNan = false;
};

// The whole text as the syntax allows, read the same under every C locale; false on anything
// else and on a magnitude beyond a double's, too large or too small (AValeur is then left).
bool LireReel(std::u16string_view ATexte, const TSyntaxeReel& ASyntaxe, double& AValeur);

} // namespace plateforme
