#pragma once
// Hexadecimal text of bytes, high nibble first.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/TypesBase.h"

#include <cstddef>
#include <vector>

extern const TChaineRessource RS_ValeurHexaIncorrecte; // "Valeur héxadécimale incorrecte"

namespace Hexa {

String OctetsEnHexaTampon(const void* ATampon, size_t ALongueur, Boolean AMajuscules);
String OctetsEnHexa(const std::vector<Byte>& AOctets, Boolean AMajuscules);

// The value 0 to 15 of a digit ("0"-"9", "A"-"F", "a"-"f").
bool ValeurChiffreHexa(Char ACaractere, Byte& AValeur);

// Exactly two digits per byte, both cases; false on a wrong length or at the first bad
// digit (the bytes before it are already written).
bool TryHexaEnOctets(const String& ATexte, void* ATampon, size_t ANombreOctets);
// The same, raising EConvertError "Valeur héxadécimale incorrecte".
void HexaEnOctets(const String& ATexte, void* ATampon, size_t ANombreOctets);
// The array sized to half the text; false for an odd length or a bad digit.
bool TryHexaEnTableau(const String& ATexte, std::vector<Byte>& AOctets);

} // namespace Hexa
