#include "application/HooksTraduction.h"

#include "application/Traduction.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/ModulesRessources.h"

namespace HooksTraduction {

namespace {
plateforme::TProcedureDemarrage gProcedurePrecedente = nullptr;
bool gInstalle = false;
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
    if (const auto precedente = std::exchange(gProcedurePrecedente, nullptr)) precedente();
    const auto dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    if (!dictionnaire || !dictionnaire->EstCharge()) throw Exception(RS_InstallationIncorrecte);
}

void Installer() {
    if (gInstalle) return;
    gInstalle = true;
    plateforme::DefinirChargeurChaineRessource(&ChargerChaineRessource);
    plateforme::DefinirChargeurModuleRessources(&ChargerModuleRessources);
    gProcedurePrecedente = plateforme::ProcedureDemarrage;
    plateforme::ProcedureDemarrage = &VerifierDictionnaireCharge;
}

void Desinstaller() {
    if (!gInstalle) return;
    gInstalle = false;
    plateforme::DefinirChargeurChaineRessource(nullptr);
    plateforme::DefinirChargeurModuleRessources(nullptr);
    if (plateforme::ProcedureDemarrage == &VerifierDictionnaireCharge)
        plateforme::ProcedureDemarrage = gProcedurePrecedente;
    gProcedurePrecedente = nullptr;
}

} // namespace HooksTraduction
