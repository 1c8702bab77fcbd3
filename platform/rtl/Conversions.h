#pragma once
// The run time's integer texts: leading blanks, a sign, decimal digits or hexadecimal ones
// after "$", "x" or "0x", nothing after. Hexadecimal digits give the bits.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string_view>

// "'%s' n'est pas une valeur entière correcte"
extern const Char* const RS_EntierIncorrect_S;

bool TryStrToInt(std::u16string_view ATexte, int32_t& AValeur);
bool TryStrToInt64(std::u16string_view ATexte, int64_t& AValeur);
// EConvertError with RS_EntierIncorrect_S on a text that is not an integer of the type.
int32_t StrToInt(std::u16string_view ATexte);
int64_t StrToInt64(std::u16string_view ATexte);
