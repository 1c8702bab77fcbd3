#include "platform/rtl/Modules.h"

#include "platform/rtl/Format.h"

#include <vector>

namespace plateforme {

TProcedureDemarrage ProcedureDemarrage = nullptr;

namespace {
std::vector<const TModule*>& Initialises() {
    static std::vector<const TModule*> modules;
    return modules;
}

void InitialiserReglages() {
    FormatSettings = TFormatSettings::FrancaisFrance();
}

constexpr TModule kModules[] = {
    {"Reglages", &InitialiserReglages, nullptr},
};
} // namespace

void InitialiserModules(const std::vector<std::span<const TModule>>& tables) {
    auto& faits = Initialises();
    for (const auto& table : tables)
        for (const TModule& module : table) {
            bool deja = false;
            for (const TModule* m : faits)
                deja = deja || m == &module;
            if (deja) continue;
            if (module.Initialiser) module.Initialiser();
            faits.push_back(&module);
        }
}

void FinaliserModules() {
    auto& faits = Initialises();
    while (!faits.empty()) {
        const TModule* module = faits.back();
        faits.pop_back();
        if (module->Finaliser) module->Finaliser();
    }
}

std::span<const TModule> ModulesPlateforme() {
    return kModules;
}

} // namespace plateforme
