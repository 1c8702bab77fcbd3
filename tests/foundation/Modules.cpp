/*
 * Gathers the platform and foundation module lists for the test binary.
 */
#include "foundation/Modules.h"
#include "tests/support/Essais.h"

std::vector<std::span<const plateforme::TModule>> essais::ModulesDuBinaire() {
    return {plateforme::ModulesPlateforme(), ModulesFoundation()};
}
