#include "windows/Modules.h"

std::span<const plateforme::TModule> ModulesWindows() {
    // No unit of this layer needs initialising yet.
    return {};
}
