#pragma once
// Texts through a character encoding: byte-order-mark detection, round trips through an
// encoding, and file-name-safe ASCII forms.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/TypesBase.h"

#include <vector>

class TEncoding;

namespace Encodage {

// True for the platform's shared standard encodings, which are never freed.
bool EstEncodageStandard(const TEncoding* AEncodage);
// Frees the encoding unless it is a standard one, then clears the variable.
void LibererEncodage(const TEncoding*& AEncodage);

// Recognises the mark at the start of the bytes (UTF-8, then UTF-16 LE, then UTF-16 BE),
// stores the encoding and gives the mark's length; without one stores the default and
// gives 0.
Integer DetecterEncodage(const std::vector<Byte>& AOctets, const TEncoding*& AEncodage,
                         const TEncoding* AEncodageDefaut);

// The text as the encoding carries it: through its bytes and back. A single-byte code page
// applies its best fit first ('é' gives 'e' in ASCII); what has none gives its replacement
// character.
String ConvertirSelonEncodage(const String& ATexte, const TEncoding* AEncodage);

// Ligatures expanded, ASCII, spaces as "_", and none of ?*,"~/\<>:| left.
String NomFichierAscii(const String& ATexte);
// The same with the spaces kept.
String NomFichierAsciiSansEspaces(const String& ATexte);

} // namespace Encodage
