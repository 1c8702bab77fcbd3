#pragma once
// Text of the system: UTF-16 strings, converted to UTF-8 at every boundary.

#include <cstdint>
#include <string>
#include <string_view>

using String = std::u16string;
using Char = char16_t;

namespace plateforme {

// UTF-8 to UTF-16; an invalid sequence becomes U+FFFD.
String DeUtf8(std::string_view texte);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string EnUtf8(std::u16string_view texte);

// Upper-casing that ignores the locale: ASCII letters only, so a name gives the same key
// on every machine (class, interface and option names are ASCII).
String MajusculesAscii(std::u16string_view texte);
bool EgalSansCasseAscii(std::u16string_view a, std::u16string_view b);

} // namespace plateforme

// The run time's Trim: blanks and control characters (up to ' ') off both ends.
std::u16string_view Trim(std::u16string_view texte);

// The run time's integer texts.
String IntToStr(int64_t valeur);
String UIntToStr(uint64_t valeur);
String IntToHex(uint64_t valeur, int chiffres);
