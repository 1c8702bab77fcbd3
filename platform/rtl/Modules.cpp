#include "platform/rtl/Modules.h"

#include "platform/rtl/Format.h"

#include <vector>

#include <malloc.h>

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

// Channels take and give back frames of tens of kilobytes at every exchange: with glibc's
// defaults each one is mapped or trimmed from the heap anew (system calls and page faults
// that made a 64 KiB round trip cost several times its bytes). Blocks below 4 MiB stay in
// the heap, and the heap keeps up to 4 MiB of free room at its top.
void InitialiserMemoire() {
    constexpr int kSeuil = 4 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kSeuil);
    ::mallopt(M_TRIM_THRESHOLD, kSeuil);
}

constexpr TModule kModules[] = {
    {"Memoire", &InitialiserMemoire, nullptr},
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
