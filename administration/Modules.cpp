#include "administration/Modules.h"

#include "administration/servers/ErreursActivationDesactivationServeur.h"
#include "administration/servers/ErreursActivationDesactivationVar.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"GestionOptionsDynamiques", nullptr, nullptr},
    {"ErreursActivationDesactivationServeur", &ErreursActivationDesactivationServeur::Initialiser,
     nullptr},
    {"ErreursActivationDesactivationVar", &ErreursActivationDesactivationVar::Initialiser, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesAdministration() {
    return kModules;
}
