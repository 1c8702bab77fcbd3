#pragma once
// The process's handler of false assertions: KtAssert hands a false condition to the
// current handler, which by default raises EAssertionFailed. Debug aids replace it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>

class EAssertionFailed : public Exception {
    KT_EXCEPTION(EAssertionFailed, Exception)
};

extern const TChaineRessource RS_EchecAssertion; // "Echec de l'assertion"

// The message (empty when none was given), the source file, the line and the code address
// of the failing assertion.
using TGestionnaireAssertion = void (*)(const String& AMessage, const String& AFichier,
                                        int32_t ALigne, void* AAdresse);

namespace Assertions {

TGestionnaireAssertion GestionnaireCourant() noexcept;
// Installs the handler of later assertions (null: the standard one).
void DefinirGestionnaire(TGestionnaireAssertion AGestionnaire) noexcept;
// Raises EAssertionFailed "<message> (<file>, ligne <line>)", the default text when the
// message is empty.
[[noreturn]] void GestionStandard(const String& AMessage, const String& AFichier, int32_t ALigne,
                                  void* AAdresse);

} // namespace Assertions

// Hands a false condition to the current handler; the code address is the call site. The
// compilers' built-ins give the call site's file and line (std::source_location is not
// available to every compiler the project builds with).
void KtAssert(bool ACondition, const String& AMessage = String(),
              const char* AFichier = __builtin_FILE(), int32_t ALigne = __builtin_LINE());
