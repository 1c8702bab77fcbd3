#pragma once
// Exceptions built from a system error code: the resource format is filled with the code
// (%0), the system's text for it (%1) and the name of the call that failed (%2).

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>

extern const TChaineRessource RS_ErreurInterne_DSS; // "Erreur interne (%2:s, 0x%0:.8x) : %1:s"

namespace ExceptionSysteme {

// A new exception, owned by the caller, for the given code.
Exception* CreerException(const String& AFormat, uint32_t ACode, const String& AFonction);
// The same with the calling thread's last system error.
Exception* CreerExceptionDerniereErreur(const String& AFormat, const String& AFonction);
// Raises at once what CreerExceptionDerniereErreur builds.
[[noreturn]] void LeverExceptionDerniereErreur(const String& AFormat, const String& AFonction);

} // namespace ExceptionSysteme
