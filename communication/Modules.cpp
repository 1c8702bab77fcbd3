#include "communication/Modules.h"

#include "communication/GestionDonneesAnnexesComposee.h"
#include "communication/ProxyServiceInvocable.h"
#include "communication/SerialisateursParametres.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"Communication", nullptr, nullptr},
    {"GestionDonneesAnnexesComposee", &GestionDonneesAnnexesComposee::Initialiser, nullptr},
    {"ProxyServiceInvocable", &ProxyServiceInvocable::Initialiser, nullptr},
    // The generic proxy's unit goes here: its class is registered before the serialisers.
    {"SerialisateursParametres", &SerialisateursParametres::Initialiser, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesCommunication() {
    return kModules;
}
