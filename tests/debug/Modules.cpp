#include "CommunProduits/Modules.h"
#include "application/Modules.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "serialization/Modules.h"
#include "tests/support/Essais.h"
#include "windows/Modules.h"

std::vector<std::span<const plateforme::TModule>> essais::ModulesDuBinaire() {
    return {plateforme::ModulesPlateforme(), ModulesFoundation(),
            ModulesSerialization(),          ModulesWindows(),
            ModulesCommunication(),          ModulesApplication(),
            ModulesCommunProduits()};
}

// The font matcher keeps its caches for the process's life: what the memo's Courier New
// substitution leaves there is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
