#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "serialization/Modules.h"
#include "tests/support/Essais.h"
#include "windows/Modules.h"

// The HTTP floor has no unit to initialise: the floors below it are the binary's.
std::vector<std::span<const plateforme::TModule>> essais::ModulesDuBinaire() {
    return {plateforme::ModulesPlateforme(), ModulesFoundation(), ModulesSerialization(),
            ModulesWindows(), ModulesCommunication()};
}

// The PAC engine loses a copy of the address it escapes at each evaluation: the library's,
// not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpacparser.so\n";
}
