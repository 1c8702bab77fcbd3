/*
 * Gives the shared test support the list of modules that this test binary is made of, gathered
 * from one function per library.
 */
#include "CommunProduits/Modules.h"
#include "administration/Modules.h"
#include "application/Modules.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "serialization/Modules.h"
#include "sessions/Modules.h"
#include "tests/support/Essais.h"
#include "windows/Modules.h"

// The program's units, as the console starts them.
std::vector<std::span<const plateforme::TModule>> essais::ModulesDuBinaire() {
    // The spans own nothing, so the tables behind them must outlive the returned vector.
    return {plateforme::ModulesPlateforme(), ModulesFoundation(),
            ModulesSerialization(),          ModulesWindows(),
            ModulesCommunication(),          ModulesApplication(),
            ModulesCommunProduits(),         ModulesSessions(),
            ModulesAdministration()};
}
