#include "platform/rtl/Modules.h"

#include "platform/rtl/Format.h"

#include <utility>
#include <vector>

#include <malloc.h>

namespace plateforme {

namespace {
struct TModuleInitialise {
    const TModule* Module;
    bool Demarre;
};

std::vector<TModuleInitialise>& Initialises() {
    static std::vector<TModuleInitialise> modules;
    return modules;
}

bool EstInitialise(const TModule* AModule) {
    for (const TModuleInitialise& m : Initialises())
        if (m.Module == AModule) return true;
    return false;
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
    for (const auto& table : tables)
        for (const TModule& module : table) {
            if (EstInitialise(&module)) continue;
            if (module.Initialiser) module.Initialiser();
            Initialises().push_back({&module, false});
        }
}

void FinaliserModules() {
    auto& faits = Initialises();
    while (!faits.empty()) {
        const TModule* module = faits.back().Module;
        faits.pop_back();
        if (module->Finaliser) module->Finaliser();
    }
}

void FinaliserModule(const TModule& AModule) {
    auto& faits = Initialises();
    for (auto it = faits.begin(); it != faits.end(); ++it)
        if (it->Module == &AModule) {
            faits.erase(it);
            if (AModule.Finaliser) AModule.Finaliser();
            return;
        }
}

void ExecuterDemarrage() {
    std::vector<const TModule*> etapes;
    for (TModuleInitialise& m : Initialises())
        if (!std::exchange(m.Demarre, true) && m.Module->Demarrer) etapes.push_back(m.Module);
    // A step may finalise a module whose step comes later: that one is skipped.
    for (const TModule* module : etapes)
        if (EstInitialise(module)) module->Demarrer();
}

void ExecuterInitialisationApplication() {
    std::vector<const TModule*> etapes;
    for (const TModuleInitialise& m : Initialises())
        if (m.Module->InitialiserApplication) etapes.push_back(m.Module);
    for (const TModule* module : etapes)
        if (EstInitialise(module)) module->InitialiserApplication();
}

std::span<const TModule> ModulesPlateforme() {
    return kModules;
}

} // namespace plateforme
