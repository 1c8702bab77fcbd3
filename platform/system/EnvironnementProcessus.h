#pragma once
// The process's environment variables and current folder, with the Windows expansion of %NAME%
// references.

#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace plateforme {

// The variable's value decoded from UTF-8; false (AValeur untouched) when it is not set.
// A variable set to an empty text is set.
bool LireVariableEnvironnement(const String& ANom, String& AValeur);

// The longest text, terminating NUL included, that the expansion reads or writes.
constexpr uint32_t kTailleMaxExpansion = 32768;

// Expands each %NAME% of the NUL-terminated source whose variable is set (names compared
// exactly, as the environment is case-sensitive here); an unset or empty name, and a lone
// "%", stay as written. Gives the characters that the whole result needs, terminating NUL
// included: the result is written only when that fits in nSize. 0, with the last error
// set, for a null source or a text beyond kTailleMaxExpansion (ERROR_INVALID_PARAMETER).
uint32_t ExpandEnvironmentStrings(const Char* lpSrc, Char* lpDst, uint32_t nSize);

// The process's current folder; "/" when it cannot be read (a removed folder).
String DossierCourant();

} // namespace plateforme
