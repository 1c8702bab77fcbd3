#include "administration/Modules.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"GestionOptionsDynamiques", nullptr, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesAdministration() {
    return kModules;
}
