#pragma once
// Text of the system: UTF-16 strings, converted to UTF-8 at every boundary.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using String = std::u16string;
using Char = char16_t;

namespace plateforme {

// UTF-8 to UTF-16; an invalid sequence becomes U+FFFD.
String DeUtf8(std::string_view texte);
String DecoderUtf8(const uint8_t* octets, size_t taille);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string EnUtf8(std::u16string_view texte);
// The same into a buffer with room for 3 bytes per unit (a pair of units gives 4 bytes);
// gives the bytes written, LongueurUtf8 of the text.
size_t EncoderUtf8(std::u16string_view texte, uint8_t* destination);
size_t LongueurUtf8(std::u16string_view texte);

// The halves of a UTF-16 surrogate pair.
bool EstSurrogateHaut(Char c);
bool EstSurrogateBas(Char c);
// At most ALongueur units of the text; a surrogate pair the cut would split is left out whole.
String DebutSansScinder(std::u16string_view texte, size_t ALongueur);

// Upper-casing that ignores the locale: ASCII letters only, so a name gives the same key
// on every machine (class, interface and option names are ASCII).
String MajusculesAscii(std::u16string_view texte);
String MinusculesAscii(std::u16string_view texte);
bool EgalSansCasseAscii(std::u16string_view a, std::u16string_view b);

// Every CR LF pair, lone CR and lone LF of the text replaced by ASaut.
String UnifierSautsDeLigne(std::u16string_view texte, std::u16string_view ASaut);

} // namespace plateforme

// The run time's Trim: blanks and control characters (up to ' ') off both ends.
std::u16string_view Trim(std::u16string_view texte);

// The run time's integer texts.
String IntToStr(int64_t valeur);
String UIntToStr(uint64_t valeur);
String IntToHex(uint64_t valeur, int chiffres);
