#include "sessions/Modules.h"

#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"
#include "sessions/annexes/GestionDonneesAnnexesSession.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"Sessions", nullptr, nullptr},
    {"GestionDonneesAnnexesPreferencesLinguistiques",
     &GestionDonneesAnnexesPreferencesLinguistiques::Initialiser, nullptr},
    {"GestionDonneesAnnexesSession", &GestionDonneesAnnexesSession::Initialiser, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesSessions() {
    return kModules;
}
