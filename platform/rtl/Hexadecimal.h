#pragma once
// Hexadecimal digits of bytes and integers, the one place that writes and reads them.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plateforme {

// 0 to 15 for "0"-"9", "A"-"F", "a"-"f"; -1 for any other character.
constexpr int ValeurChiffreHexa(char32_t ACaractere) {
    if (ACaractere >= U'0' && ACaractere <= U'9') return static_cast<int>(ACaractere - U'0');
    if (ACaractere >= U'A' && ACaractere <= U'F') return static_cast<int>(ACaractere - U'A' + 10);
    if (ACaractere >= U'a' && ACaractere <= U'f') return static_cast<int>(ACaractere - U'a' + 10);
    return -1;
}

// Two digits per byte, high nibble first.
String OctetsEnHexa(const void* AOctets, size_t ATaille, bool AMajuscules);
std::string OctetsEnHexaAscii(const void* AOctets, size_t ATaille, bool AMajuscules);

// The value's digits, zeros in front up to AChiffres.
String EntierEnHexa(uint64_t AValeur, int AChiffres, bool AMajuscules);
std::string EntierEnHexaAscii(uint64_t AValeur, int AChiffres, bool AMajuscules);

// Exactly two digits of either case per byte: false on another length, or at the first
// character that is no digit, the bytes before it already written.
bool HexaEnOctets(std::u16string_view ATexte, void* AOctets, size_t ANombre);
bool HexaEnOctets(std::string_view ATexte, void* AOctets, size_t ANombre);

} // namespace plateforme
