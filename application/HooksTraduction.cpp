#include "application/HooksTraduction.h"

#include "application/Traduction.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/ModulesRessources.h"

namespace HooksTraduction {

namespace {

void InstallerChargeurs() {
    plateforme::DefinirChargeurChaineRessource(&ChargerChaineRessource);
    plateforme::DefinirChargeurModuleRessources(&ChargerModuleRessources);
}

void RetirerChargeurs() {
    plateforme::DefinirChargeurChaineRessource(nullptr);
    plateforme::DefinirChargeurModuleRessources(nullptr);
}

// Not in the application's table: most tests have no language module. Initialised on
// demand, its start-up check comes after the steps of the modules already there.
constexpr plateforme::TModule kModule = {"HooksTraduction", &InstallerChargeurs, &RetirerChargeurs,
                                         &VerifierDictionnaireCharge};

} // namespace

plateforme::THandleModule ChargerModuleRessources(const String& ANomFichier) {
    try {
        const auto& liens = LiensLangues();
        if (liens.ChargerModuleDeRessources != nullptr) liens.ChargerModuleDeRessources();
        for (const auto& module : plateforme::ModulesCharges())
            if (module.NomFichier == ANomFichier) return module.InstanceRessources;
    } catch (...) {
        // A hook of the platform's loader: a module that cannot load leaves the program's own.
    }
    return 0;
}

String ChargerChaineRessource(plateforme::THandleModule AModule, uint32_t AId) {
    return TraduireChaineRessource(AModule, AId);
}

String TraduireChaineRessource(uint64_t AModule, uint64_t AId) {
    if (IDictionnaireTraductions* dictionnaire = TSingletonDictionnaireTraductions::Dictionnaire())
        return dictionnaire->TraductionDeRessource(AModule, AId);
    return plateforme::ChargerChaineModule(AModule, static_cast<uint32_t>(AId));
}

void VerifierDictionnaireCharge() {
    const auto dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    if (!dictionnaire || !dictionnaire->EstCharge()) throw Exception(RS_InstallationIncorrecte);
}

void Installer() {
    plateforme::InitialiserModules({std::span(&kModule, 1)});
}

void Desinstaller() {
    plateforme::FinaliserModule(kModule);
}

} // namespace HooksTraduction
